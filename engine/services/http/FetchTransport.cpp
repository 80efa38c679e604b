// The browser build's transport: each request goes out through the browser's fetch; its answer arrives
// between frames, on the main thread, and HttpService hands it over at the next Pump.
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/services/http/HttpService.h"

namespace engine::services {

namespace {

class FetchTransport;

struct FetchJob {
  FetchTransport* owner;
  HttpTransport::Done done;
  size_t maxBody;
  std::string method, body, contentType;
  const char* headers[3] = {"Content-Type", nullptr, nullptr};
};

class FetchTransport : public HttpTransport {
 public:
  explicit FetchTransport(const HttpClient& client) : limits_(client.Limits()) {}

  ~FetchTransport() override {
    for (emscripten_fetch_t* f : inFlight_) {
      delete static_cast<FetchJob*>(f->userData);
      f->userData = nullptr;
      emscripten_fetch_close(f);  // cancels it
    }
  }

  void Start(HttpRequest request, Done done) override {
    ParsedUrl parsed;
    std::string why;
    // Outside a page (the node build) there is no network to reach.
    const bool hasXhr = EM_ASM_INT({ return typeof XMLHttpRequest !== 'undefined' ? 1 : 0; });
    if (!HttpClient::ParseUrl(request.url, parsed, &why) || !hasXhr) {
      HttpResponse r;
      r.error = hasXhr ? why : "no network in this host";
      done(std::move(r));
      return;
    }
    auto* job = new FetchJob{this, std::move(done), limits_.maxBody, request.method, std::move(request.body),
                             request.contentType};
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, job->method.c_str(), sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(limits_.totalTimeout.count());
    attr.userData = job;
    attr.onsuccess = [](emscripten_fetch_t* f) { Finish(f, true); };
    attr.onerror = [](emscripten_fetch_t* f) { Finish(f, false); };
    if (job->method == "POST") {
      job->headers[1] = job->contentType.c_str();
      attr.requestHeaders = job->headers;
      attr.requestData = job->body.data();
      attr.requestDataSize = job->body.size();
    }
    inFlight_.push_back(emscripten_fetch(&attr, request.url.c_str()));
  }

 private:
  static void Finish(emscripten_fetch_t* f, bool answered) {
    auto* job = static_cast<FetchJob*>(f->userData);
    if (!job) return;  // cancelled with its transport
    HttpResponse r;
    r.status = f->status;
    if (!answered && f->status == 0) {
      r.error = std::string("no answer (") + (f->statusText[0] ? f->statusText : "network error") + ")";
    } else if (f->numBytes > job->maxBody) {
      r.status = 0;
      r.error = "the answer is larger than " + std::to_string(job->maxBody) + " bytes";
    } else {
      r.body.assign(f->data ? f->data : "", static_cast<size_t>(f->numBytes));
    }
    auto& flying = job->owner->inFlight_;
    flying.erase(std::remove(flying.begin(), flying.end(), f), flying.end());
    job->done(std::move(r));
    delete job;
    emscripten_fetch_close(f);
  }

  HttpLimits limits_;
  std::vector<emscripten_fetch_t*> inFlight_;
};

}  // namespace

std::unique_ptr<HttpTransport> MakeHttpTransport(const HttpClient& client) {
  return std::make_unique<FetchTransport>(client);
}

}  // namespace engine::services
