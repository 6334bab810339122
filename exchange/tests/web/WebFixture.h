#pragma once
// The exchange's tests: the main database of a first start, the test web server as the
// centre's own server (or, mapped to the common server's host name, as the common one),
// setting 30 at 100, so that rows marked 101 are the changed ones.
#include <gtest/gtest.h>

#include "HTTPClass.h"
#include "MainDatabase.h"
#include "WebTestServer.h"
#include "exchange/WebServer.h"
#include "foundation/CommonWebServer.h"
#include "foundation/Settings.h"

namespace webtest {

class WebTest : public testsupport::MainDatabaseTest {
 protected:
  static void SetUpTestSuite() { server_ = new testutils::WebTestServer(true, CommonWebServerHost()); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    server_->reset();
    SetParTotal(30, QStringLiteral("100"));
    useOwnServer();
  }
  void TearDown() override { HTTPClass::setConnectTo(QString(), QString()); }

  static void useOwnServer() {
    WWWServer = server_->address();
    WWWLoginName = QString();
    WWWPassword = QString();
  }
  // The common server, reached at the test server.
  static void useCommonServer() {
    WWWServer = WWWLoginName = WWWPassword = CommonWebServerHost();
    HTTPClass::setConnectTo(CommonWebServerHost() + QStringLiteral(":443"),
                            QStringLiteral("127.0.0.1:") + QString::number(server_->port()));
  }
  static QString setting30() { return ReadParTotal(30, QString()); }

 public:
  static testutils::WebTestServer* server() { return server_; }

 protected:

  static testutils::WebTestServer* server_;
};

}  // namespace webtest
