#pragma once
// Runs HTTP requests on a worker thread and hands the answers back on the thread that calls Pump()
// (the main thread, once per frame), so a slow server never holds a frame. Destroying the service
// cancels the request in flight; answers not yet delivered are dropped.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/services/http/HttpClient.h"

namespace engine::services {

class HttpService {
 public:
  using Callback = std::function<void(const HttpResponse&)>;

  explicit HttpService(HttpClient client = HttpClient{});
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
  struct Job {
    HttpRequest request;
    Callback done;
    HttpResponse response;
  };
  void Work();

  HttpClient client_;
  mutable std::mutex m_;
  std::condition_variable cv_;
  std::condition_variable doneCv_;
  std::deque<Job> queue_;
  std::deque<Job> finished_;
  int pending_ = 0;
  bool stop_ = false;
  std::atomic<bool> cancel_{false};
  std::thread worker_;
#ifdef __EMSCRIPTEN__
  std::vector<void*> inFlight_;  // the browser's fetches, closed (cancelled) with the service
  friend struct FetchJob;
#endif
};

}  // namespace engine::services
