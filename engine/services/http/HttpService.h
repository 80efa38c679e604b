#pragma once
// Runs HTTP requests side by side off the main thread and hands the answers back on the thread that
// calls Pump() (the main thread, once per frame), so a slow server never holds a frame and never holds
// another request. Destroying the service cancels the requests in flight; answers not yet delivered are
// dropped.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/services/http/HttpClient.h"

namespace engine::services {

// What carries the requests: libcurl natively; a browser build puts its fetch behind the same interface.
class HttpTransport {
 public:
  using Done = std::function<void(HttpResponse)>;
  // Ends every request in flight; no `done` runs once it has returned.
  virtual ~HttpTransport() = default;
  // Starts one request; `done` runs once, on any thread.
  virtual void Start(HttpRequest request, Done done) = 0;
};

// The platform's transport, keeping the client's rules and limits.
std::unique_ptr<HttpTransport> MakeHttpTransport(const HttpClient& client);

class HttpService {
 public:
  using Callback = std::function<void(const HttpResponse&)>;

  explicit HttpService(HttpClient client = HttpClient{});
  explicit HttpService(std::unique_ptr<HttpTransport> transport);
  ~HttpService();
  HttpService(const HttpService&) = delete;
  HttpService& operator=(const HttpService&) = delete;

  void Send(HttpRequest request, Callback done);
  // Delivers finished requests; returns how many.
  int Pump();
  // Requests sent and not yet delivered.
  int Pending() const;
  // Blocks until nothing is pending or the time is up, delivering as it goes (tests, tools).
  bool WaitIdle(std::chrono::milliseconds limit);

 private:
  struct Finished {
    Callback done;
    HttpResponse response;
  };

  mutable std::mutex m_;
  std::condition_variable doneCv_;
  std::deque<Finished> finished_;
  int pending_ = 0;
  // Last, so it goes first: its callbacks use the members above.
  std::unique_ptr<HttpTransport> transport_;
};

}  // namespace engine::services
