#include "CurlTransfer.h"

#include <curl/curl.h>

#include <chrono>
#include <future>
#include <mutex>
#include <utility>

static_assert(CURL_ERROR_SIZE <= 256, "the error buffer of a transfer");

namespace curltransfer {
namespace {

std::function<void()>& pumpHook() {
  static std::function<void()> pump;
  return pump;
}

std::function<bool()>& stopHook() {
  static std::function<bool()> stop;
  return stop;
}

long g_connectSeconds = 15, g_transferSeconds = 60;

QByteArray& connectTo() {
  static QByteArray mapping;
  return mapping;
}

QByteArray& trustedCertificates() {
  static QByteArray file;
  return file;
}

// The windows repaint while a transfer waits, but not on every call of libcurl's
// progress callback, which comes many times a second. libcurl calls it at least once a
// second while it waits for a reply, so it also ends a transfer held to its limit.
int pumpWhileWaiting(void* clocks, curl_off_t announced, curl_off_t received, curl_off_t, curl_off_t) {
  auto* c = static_cast<Options::Clocks*>(clocks);
  c->received = static_cast<qint64>(received);
  c->announced = static_cast<qint64>(announced);
  if (c->ending) return 1;
  if (pumpHook() && c->pumped.elapsed() >= 40) {
    c->pumped.restart();
    pumpHook()();
  }
  if (stopHook() && stopHook()()) {
    c->stopped = true;
    return 1;
  }
  if (c->keepGoing && !c->keepGoing(c->received, c->announced)) return 1;
  return c->limitMs >= 0 && c->started.elapsed() >= c->limitMs ? 1 : 0;
}

}  // namespace

void initOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void setPump(std::function<void()> pump) { pumpHook() = std::move(pump); }

void pumpWhile(const std::function<void()>& work) {
  std::future<void> done = std::async(std::launch::async, work);
  while (done.wait_for(std::chrono::milliseconds(40)) != std::future_status::ready)
    if (pumpHook()) pumpHook()();
  done.get();
}
void setStopAsked(std::function<bool()> stopAsked) { stopHook() = std::move(stopAsked); }
void setTrustedCertificates(const QByteArray& pemFile) { trustedCertificates() = pemFile; }
void setConnectTo(const QByteArray& mapping) { connectTo() = mapping; }
void setTimeouts(long connectSeconds, long transferSeconds) {
  g_connectSeconds = connectSeconds;
  g_transferSeconds = transferSeconds;
}

Options::Options(CURL* curl) : curl_(curl) {
  clocks_.pumped.start();
  clocks_.started.start();
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error_);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, g_connectSeconds);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, g_transferSeconds);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");  // a direct connection, as the client always made
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_TCP_NODELAY, 1L);
  if (!trustedCertificates().isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, trustedCertificates().constData());
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &pumpWhileWaiting);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &clocks_);
  if (!connectTo().isEmpty()) {
    connectTo_ = curl_slist_append(nullptr, connectTo().constData());
    curl_easy_setopt(curl, CURLOPT_CONNECT_TO, connectTo_);
  }
}

Options::~Options() { curl_slist_free_all(connectTo_); }

// A moment past libcurl's own limit, so that wherever that one holds it ends the
// transfer first and tells the time-out as such.
void Options::endAtLimit() { clocks_.limitMs = g_transferSeconds > 0 ? g_transferSeconds * 1000 + 500 : -1; }

int Options::perform(CURLM* multi) {
  if (curl_multi_add_handle(multi, curl_) != CURLM_OK) return CURLE_FAILED_INIT;
  CURLcode result = CURLE_OK;
  for (bool done = false; !done;) {
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    int queued = 0;
    while (const CURLMsg* m = curl_multi_info_read(multi, &queued))
      if (m->msg == CURLMSG_DONE && m->easy_handle == curl_) {
        result = m->data.result;
        done = true;
      }
    if (done) break;
    if (running == 0) {  // ended without telling how: as libcurl's easy interface would not
      result = CURLE_RECV_ERROR;
      break;
    }
    // Between libcurl's own progress calls, which a silent server makes rare.
    if (pumpWhileWaiting(&clocks_, clocks_.announced, clocks_.received, 0, 0) != 0) {
      result = CURLE_ABORTED_BY_CALLBACK;
      endHere(multi);
      break;
    }
    curl_multi_poll(multi, nullptr, 0, 50, nullptr);
  }
  curl_multi_remove_handle(multi, curl_);
  return result;
}

// A handle taken off its multi handle in mid-transfer is finished by libcurl as if it
// were whole: an SMTP upload would send the end of its message, which the server then
// delivers cut short, and wait for the server's reply. So the transfer is ended the way
// libcurl ends a failed one: every callback now says stop and its limit is spent, and
// libcurl's next round closes the connection wherever it stands.
void Options::endHere(CURLM* multi) {
  clocks_.ending = true;
  curl_easy_setopt(curl_, CURLOPT_TIMEOUT_MS, 1L);
  for (int round = 0; round < 20; ++round) {
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK) return;
    int queued = 0;
    while (const CURLMsg* m = curl_multi_info_read(multi, &queued))
      if (m->msg == CURLMSG_DONE && m->easy_handle == curl_) return;
    curl_multi_poll(multi, nullptr, 0, 5, nullptr);
  }
}

void Options::watch(std::function<bool(qint64, qint64)> keepGoing) { clocks_.keepGoing = std::move(keepGoing); }

QByteArray Options::errorText(int code) const {
  return error_[0] ? QByteArray(error_) : QByteArray(curl_easy_strerror(static_cast<CURLcode>(code)));
}

}  // namespace curltransfer
