// The browser build's HttpService: each request goes out through the browser's fetch and its answer is
// handed over at the next Pump, on the main thread, as the threaded service does.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

#include "engine/services/http/HttpService.h"

namespace engine::services {

// Holds what one fetch needs until it ends. It lives on the heap because the body handed to the
// fetch must outlast Send().
struct FetchJob {
  HttpService* service;
  HttpService::Callback done;
  size_t maxBody;
  std::string method, body, contentType;

  static void Finish(emscripten_fetch_t* f, bool transportOk) {
    auto* job = static_cast<FetchJob*>(f->userData);
    HttpResponse r;
    r.status = f->status;
    // The browser calls onerror for answers such as 404 too, so only status 0 means that no answer
    // came.
    if (!transportOk && f->status == 0) {
      r.error = "no answer (" + std::string(f->statusText[0] ? f->statusText : "network error") + ")";
    } else if (f->numBytes > job->maxBody) {
      r.error = "the answer is larger than " + std::to_string(job->maxBody) + " bytes";
    } else {
      r.body.assign(f->data ? f->data : "", static_cast<size_t>(f->numBytes));
    }
    HttpService* s = job->service;
    auto& flying = s->inFlight_;
    // Taken off the list before it is closed below, so the destructor does not meet it again.
    flying.erase(std::remove(flying.begin(), flying.end(), f), flying.end());
    // The callback is queued, not run, so that it runs from Pump() and not inside the browser's
    // event.
    s->finished_.push_back(HttpService::Job{{}, std::move(job->done), std::move(r)});
    delete job;
    emscripten_fetch_close(f);
  }
};

HttpService::HttpService(HttpClient client) : client_(std::move(client)) {}

HttpService::~HttpService() {
  for (void* f : inFlight_) {
    auto* fetch = static_cast<emscripten_fetch_t*>(f);
    delete static_cast<FetchJob*>(fetch->userData);
    emscripten_fetch_close(fetch);  // cancels it
  }
}

void HttpService::Send(HttpRequest request, Callback done) {
  // Refused requests are counted too, since they also pass through finished_ and Pump() subtracts
  // each entry it takes.
  ++pending_;
  ParsedUrl parsed;
  std::string why;
  const bool hasXhr = EM_ASM_INT({ return typeof XMLHttpRequest !== 'undefined' ? 1 : 0; });
  if (!HttpClient::ParseUrl(request.url, parsed, &why) || !hasXhr) {
    HttpResponse r;
    r.error = hasXhr ? why : "no network in this host";
    finished_.push_back(Job{std::move(request), std::move(done), std::move(r)});
    return;
  }
  auto* job = new FetchJob{this, std::move(done), client_.Limits().maxBody, request.method, std::move(request.body),
                           request.contentType};
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  // Copies one byte less than the field holds; the init call has zeroed the rest, so the text
  // stays terminated.
  std::strncpy(attr.requestMethod, job->method.c_str(), sizeof attr.requestMethod - 1);
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(client_.Limits().totalTimeout.count());
  attr.userData = job;
  attr.onsuccess = [](emscripten_fetch_t* f) { FetchJob::Finish(f, true); };
  attr.onerror = [](emscripten_fetch_t* f) { FetchJob::Finish(f, false); };
  static const char* kHeaders[] = {"Content-Type", nullptr, nullptr};
  if (job->method == "POST") {
    kHeaders[1] = job->contentType.c_str();
    attr.requestHeaders = kHeaders;
    attr.requestData = job->body.data();
    attr.requestDataSize = job->body.size();
  }
  inFlight_.push_back(emscripten_fetch(&attr, request.url.c_str()));
}

int HttpService::Pump() {
  std::deque<Job> ready;
  // Swapping first gives callbacks an empty queue to add to: a request refused inside one is
  // delivered at the next Pump().
  ready.swap(finished_);
  pending_ -= static_cast<int>(ready.size());
  for (Job& j : ready)
    if (j.done) j.done(j.response);
  return static_cast<int>(ready.size());
}

int HttpService::Pending() const { return pending_; }

// Answers arrive between frames, from the browser's event loop: nothing can be waited for here.
bool HttpService::WaitIdle(std::chrono::milliseconds) {
  Pump();
  return pending_ == 0;
}

void HttpService::Work() {}

}  // namespace engine::services
#endif
