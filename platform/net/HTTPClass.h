#pragma once
// The program's HTTP client over libcurl: one object talks to one server, keeps a table
// of named request fields and sends GET or POST requests with them, returning the answer
// body as text.
//
// The field table is never cleared between requests: every request of an object carries
// every field set on it so far, in the order in which each name was first set (names
// compared without regard to case). Callers rely on that: what follows a login on the
// same object carries the login's fields.
//
// The server's scripts read their fields and write their answers in Windows-1251: names
// and values go as Windows-1251, percent-encoded, so that "&", "=", "+" or Cyrillic in a
// value arrive whole, and answers are read back from Windows-1251.
//
// Safety of the connection: the address may carry a scheme and a port
// ("http://host:8080"); without a scheme the connection is https (http only when the
// address says so), the server's certificate is verified, a connection is given 15 s
// to be made and a request 60 s in all (CurlTransfer.h), and the requests of one object share one
// connection. While a request waits, the pump set with setPump runs every few
// hundredths of a second, so that the windows keep repainting.
//
// A request fails when the server cannot be reached, the connection breaks or times out,
// the server answers with an HTTP status that is not a success, or its answer runs longer
// than the request can need: the answer is then "", lastFailure() says what went wrong
// and lastReason() says it in the worker's words.
//
// An answer is bounded (1 MB unless the caller gives less or more): a longer one is cut
// off as it arrives, refused at once when the server announces its length, so that
// whatever a server sends, the program holds no more of it than the bound.
//
// A POST goes to the server once per SendRequest. libcurl would send it again on a new
// connection when a kept-alive one closes before any answer came, though the server
// may have read and stored it already; the request fails instead (a connection
// failure), and the caller decides whether it goes again. A request may carry an id
// (setRequestId, the X-Request-Id header) by which the server can tell one attempt from
// another.
#include <QByteArray>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class HTTPClass {
 public:
  enum class Failure {
    None,        // the last request got its answer
    Connection,  // the server could not be reached, or the connection broke or timed out
    Status,      // the server answered with an HTTP status that is not a success
    NotOpen,     // no connection was opened
    NotSecure,   // a download asked over plain http
    File,        // the downloaded file could not be written or put in place
    TooLarge,    // an answer or a download beyond the size it was allowed
    TooSlow,     // a download slower than its pace
    Stopped,     // a request or a download stopped by its caller or the worker
  };

  // The bound of an answer unless the caller gives another.
  static constexpr qint64 kAnswerLimit = 1024 * 1024;

  HTTPClass();
  ~HTTPClass();
  HTTPClass(const HTTPClass&) = delete;
  HTTPClass& operator=(const HTTPClass&) = delete;

  // Closes what was open, then prepares the connection to the server: an address
  // "host", "host:port", "https://host[:port]" or "http://host[:port]". The port
  // argument is used only when the address names none; port 80 with no scheme written
  // means the scheme's own port (the callers' habit of passing 80 predates https). The
  // user name and password are given to the server when it asks for authentication.
  // False when the address is empty or cannot be used.
  bool OpenHTTP(const QString& server, int port, const QString& userName, const QString& password);
  // Sends one request and returns the answer body ("" on failure). The method is turned
  // to upper case in the caller's variable. The referrer is not sent. A GET carries the
  // fields as the query string; a POST as a form body (none when there are no fields).
  // With reload the request asks every cache on the way for a fresh answer. An answer of
  // more than maxBytes fails as TooLarge.
  QString SendRequest(const QString& path, QString& method, const QString& referrer, bool reload,
                      qint64 maxBytes = kAnswerLimit);
  // The id the next request carries in its X-Request-Id header; only that request.
  void setRequestId(const QString& id) { requestId_ = id.toLatin1(); }

  // Told as a download's body comes: the bytes received so far and the size the server
  // announced (0 when it announced none); false stops the download (Stopped).
  using Progress = std::function<bool(qint64 received, qint64 announced)>;
  // Downloads the file at path into targetFile, over https only (a plain http address
  // is refused before connecting; a redirection is not followed). The body goes to a
  // temporary file beside the target, which replaces the target only when the whole
  // body came with status 200; otherwise the target stays as it was, and no temporary
  // file is left. No fields are sent. A body of more than maxBytes (when above 0) fails
  // as TooLarge, refused at once when the server announces its length.
  //
  // A download keeps a pace that brings the whole of maxBytes within the download time
  // (an hour): it fails as TooSlow when less than maxBytes per download time came over
  // the last window (a minute; at least a byte a second), and when it has run the
  // whole download time. Without maxBytes only the floor of a byte a second holds.
  bool GetFile(const QString& path, const QString& targetFile, qint64 maxBytes = 0, const Progress& progress = {});

  // The field under name ("" when there is none; reading adds no field).
  QString FIELDS(const QString& name) const;
  // Stores the value under name, adding the name at the end when it is new.
  void setFIELDS(const QString& name, const QString& value);
  // Empties the field table.
  void DeleteFields();
  // Closes the connection; safe on an object never opened.
  void CloseHTTP();

  // Name or value as the server's scripts read it: Windows-1251, percent-encoded.
  static QString URLEncode(const QString& text);
  // The request body (or query string) from the field table.
  QString BuildQueryString() const;

  Failure lastFailure() const { return failure_; }
  // The HTTP status of the last request (0 when none came).
  long lastStatus() const { return status_; }
  // libcurl's description of what went wrong with the last request.
  QString lastError() const { return error_; }
  // What went wrong with the last request in the worker's words (no such server, no
  // connection, a refused certificate, a timeout, the server's error, an answer too
  // long), libcurl's description after it in brackets; "" when nothing did.
  QString lastReason() const;

  // A download's time and the window of its pace (GetFile), an hour and a minute; a
  // test of a trickling server shortens them.
  static void setDownloadPace(long downloadSeconds, long windowSeconds);

  // These five hold for every transfer of the program, the mail sender's too
  // (CurlTransfer.h).
  // Run while a request waits (the windows' message pump), every few hundredths of a
  // second however silent the server; none by default.
  static void setPump(std::function<void()> pump);
  // Asked as often as the pump runs: true ends the request or the download as Stopped
  // (the worker's «Прервать»); none by default.
  static void setStopAsked(std::function<bool()> stopAsked);
  // The certificates trusted instead of the system's (a file of PEM certificates);
  // empty for the system's. For a test server with a certificate of its own.
  static void setTrustedCertificates(const QString& pemFile);
  // For tests: connections to host:port go to address:port instead ("" to stop), so that
  // a fixed host name reaches a local test server.
  static void setConnectTo(const QString& hostPort, const QString& addressPort);
  // The time-outs, 15 s to connect and 60 s a request; a test of a stalled server
  // shortens them.
  static void setTimeouts(long connectSeconds, long requestSeconds);

 private:
  int FindField(const QString& name, bool create);
  void setLogin();

  void* curl_ = nullptr;
  void* multi_ = nullptr;  // runs the requests; keeps their connection between them
  QByteArray base_;  // scheme://host:port, without a trailing slash
  QByteArray user_, password_;
  QByteArray requestId_;
  std::vector<std::pair<QString, QString>> fields_;
  void failed(Failure failure, int curlCode, const QString& error);

  Failure failure_ = Failure::NotOpen;
  int curlCode_ = 0;  // libcurl's code of the last failure, 0 when none
  qint64 bound_ = 0;  // the bound of the last transfer that went beyond it
  QString pace_;      // how the last download fell short of its pace, in the worker's words
  long status_ = 0;
  QString error_;
};

// Windows-1251 text of the server's scripts: characters outside the code page become "?".
QByteArray toCp1251(const QString& text);
QString fromCp1251(const QByteArray& bytes);
