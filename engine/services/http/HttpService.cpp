/*
 * Passes each request to the transport and queues its answer until Pump() runs the callback on the
 * thread that called it. The transport may answer from another thread, so m_ guards the queue and
 * the pending count. That count rises in Send() and falls only in Pump().
 */
#include "engine/services/http/HttpService.h"

namespace engine::services {

HttpService::HttpService(HttpClient client) : transport_(MakeHttpTransport(client)) {}

HttpService::HttpService(std::unique_ptr<HttpTransport> transport) : transport_(std::move(transport)) {}

HttpService::~HttpService() { transport_.reset(); }

void HttpService::Send(HttpRequest request, Callback done) {
  {
    std::lock_guard lock(m_);
    ++pending_;
  }
  // Start() runs without m_ held, because a refused request can answer before it returns and the
  // lambda takes m_.
  transport_->Start(std::move(request), [this, done = std::move(done)](HttpResponse response) {
    {
      std::lock_guard lock(m_);
      finished_.push_back(Finished{done, std::move(response)});
    }
    doneCv_.notify_all();
  });
}

int HttpService::Pump() {
  std::deque<Finished> ready;
  {
    std::lock_guard lock(m_);
    ready.swap(finished_);
    pending_ -= static_cast<int>(ready.size());
  }
  // No lock is held here, so a callback may call Send().
  for (Finished& f : ready)
    if (f.done) f.done(f.response);
  return static_cast<int>(ready.size());
}

int HttpService::Pending() const {
  std::lock_guard lock(m_);
  return pending_;
}

bool HttpService::WaitIdle(std::chrono::milliseconds limit) {
#ifdef __EMSCRIPTEN__
  // Answers arrive from the browser's event loop between frames: nothing can be waited for here.
  (void)limit;
  Pump();
  return Pending() == 0;
#endif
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
