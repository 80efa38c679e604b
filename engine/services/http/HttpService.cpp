#include "engine/services/http/HttpService.h"

#ifndef __EMSCRIPTEN__  // the browser build: HttpServiceFetch.cpp

namespace engine::services {

HttpService::HttpService(HttpClient client) : client_(std::move(client)), worker_([this] { Work(); }) {}

HttpService::~HttpService() {
  {
    std::lock_guard lock(m_);
    stop_ = true;
    queue_.clear();
  }
  cancel_ = true;
  cv_.notify_all();
  worker_.join();
}

void HttpService::Send(HttpRequest request, Callback done) {
  {
    std::lock_guard lock(m_);
    queue_.push_back(Job{std::move(request), std::move(done), {}});
    ++pending_;
  }
  cv_.notify_one();
}

void HttpService::Work() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(m_);
      cv_.wait(lock, [this] { return stop_ || !queue_.empty(); });
      if (stop_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    job.response = client_.Send(job.request, &cancel_);
    {
      std::lock_guard lock(m_);
      finished_.push_back(std::move(job));
    }
    doneCv_.notify_all();
  }
}

int HttpService::Pump() {
  std::deque<Job> ready;
  {
    std::lock_guard lock(m_);
    ready.swap(finished_);
    pending_ -= static_cast<int>(ready.size());
  }
  for (Job& j : ready)
    if (j.done) j.done(j.response);
  return static_cast<int>(ready.size());
}

int HttpService::Pending() const {
  std::lock_guard lock(m_);
  return pending_;
}

bool HttpService::WaitIdle(std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    Pump();
    std::unique_lock lock(m_);
    if (pending_ == 0) return true;
    if (!finished_.empty()) continue;
    if (doneCv_.wait_until(lock, deadline, [this] { return !finished_.empty(); })) continue;
    return pending_ == 0;
  }
}

}  // namespace engine::services

#endif
