#pragma once
// What every transfer of the program over libcurl shares, HTTP and mail alike: the
// time-outs (15 s to connect, 60 s a transfer), the certificate checks (the system's
// certificates, or a file of trusted ones for a test server), a direct connection, the
// test mapping of a host to a local server, and the pump that keeps the windows
// repainting while a transfer waits.
#include <QByteArray>
#include <QElapsedTimer>
#include <functional>

typedef void CURL;
typedef void CURLM;
struct curl_slist;

namespace curltransfer {

// libcurl set up once for the process.
void initOnce();

// The settings of every transfer (HTTPClass's static setters lead here).
void setPump(std::function<void()> pump);
// Asked with the pump while a transfer runs: true ends it as the worker's stop (libcurl's
// CURLE_ABORTED_BY_CALLBACK, stopped() true). None by default.
void setStopAsked(std::function<bool()> stopAsked);
void setTrustedCertificates(const QByteArray& pemFile);
void setConnectTo(const QByteArray& mapping);  // "host:port:address:port", empty to stop
void setTimeouts(long connectSeconds, long transferSeconds);

// Runs `work` on a thread of its own while this one runs the pump every 40 ms, for what
// a transfer does after its last byte and cannot do in pieces (a large file's writes
// reaching the disk).
void pumpWhile(const std::function<void()>& work);

// One transfer's common options on a handle (after curl_easy_reset): the time-outs,
// certificates verified, no proxy, no signals, the pump, the host mapping and the error
// text. Lives as long as the transfer.
class Options {
 public:
  explicit Options(CURL* curl);
  ~Options();
  Options(const Options&) = delete;
  Options& operator=(const Options&) = delete;
  // libcurl's description of the failure (its error text, else the code's text).
  QByteArray errorText(int code) const;
  // Ends the transfer once its time limit has passed, whatever libcurl is waiting for.
  // Its own limit leaves out the reply to a closing command (SMTP's QUIT), which it
  // awaits up to two minutes more; a transfer that closes its connection itself
  // (CURLOPT_FORBID_REUSE) is then held to the limit all through.
  void endAtLimit();
  // Asked again and again while the transfer runs, after the pump: the bytes received so
  // far and the size the server announced (0 while none); false ends the transfer
  // (libcurl's CURLE_ABORTED_BY_CALLBACK).
  void watch(std::function<bool(qint64 received, qint64 announced)> keepGoing);
  // Runs the transfer on `multi`, which keeps its connection for the transfers after it,
  // waking at least every 50 ms to run the pump and to ask the watcher and the stop:
  // libcurl's own progress calls slow to one a second while a server keeps silent, and a
  // stop asked meanwhile would wait for them. A transfer ended so is closed where it
  // stands, never finished (an SMTP message is not ended, so not delivered). libcurl's
  // code of the outcome.
  int perform(CURLM* multi);
  // Whether the transfer ended because the worker asked it to stop.
  bool stopped() const { return clocks_.stopped; }

  struct Clocks {
    QElapsedTimer pumped;   // since the pump last ran
    QElapsedTimer started;  // since the transfer began
    qint64 limitMs = -1;    // endAtLimit's, -1 for none
    std::function<bool(qint64, qint64)> keepGoing;
    qint64 received = 0, announced = 0;  // as libcurl told them last
    bool stopped = false;
    bool ending = false;  // the transfer is being ended: every further call says stop
  };

 private:
  void endHere(CURLM* multi);

  CURL* curl_;
  char error_[256] = {0};
  Clocks clocks_;
  curl_slist* connectTo_ = nullptr;
};

}  // namespace curltransfer
