// The browser's transport: each request goes out through the browser's fetch, and its answer arrives from
// the browser's event loop between frames. The browser checks certificates, takes its own proxy settings
// and bounds the headers; the address rules, the whole-request time and the body cap are ours.
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/services/http/HttpService.h"

namespace engine::services {

namespace {

struct FetchJob {
  class FetchTransport* owner;
  HttpTransport::Done done;
  size_t maxBody;
  std::string method, body, contentType;
  const char* headers[5] = {};
};

class FetchTransport final : public HttpTransport {
 public:
  explicit FetchTransport(const HttpClient& client) : client_(client) {}
  ~FetchTransport() override {
    for (emscripten_fetch_t* f : inFlight_) {
      delete static_cast<FetchJob*>(f->userData);
      emscripten_fetch_close(f);  // cancels it
    }
  }

  void Start(HttpRequest request, Done done) override {
    ParsedUrl parsed;
    std::string why;
    if (!HttpClient::ParseUrl(request.url, parsed, &why)) return Refuse(done, why);
    if (request.method != "GET" && request.method != "POST") return Refuse(done, "unsupported method " + request.method);
    if (!EM_ASM_INT({ return typeof XMLHttpRequest !== 'undefined' ? 1 : 0; }))
      return Refuse(done, "no network in this host");
    auto* job = new FetchJob{this, std::move(done), client_.Limits().maxBody, request.method, std::move(request.body),
                             request.contentType};
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, job->method.c_str(), sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(client_.Limits().totalTimeout.count());
    attr.userData = job;
    attr.onsuccess = [](emscripten_fetch_t* f) { Finish(f, true); };
    attr.onerror = [](emscripten_fetch_t* f) { Finish(f, false); };
    job->headers[0] = "Accept";
    job->headers[1] = "application/json";
    if (job->method == "POST") {
      job->headers[2] = "Content-Type";
      job->headers[3] = job->contentType.c_str();
      attr.requestData = job->body.data();
      attr.requestDataSize = job->body.size();
    }
    attr.requestHeaders = job->headers;
    inFlight_.push_back(emscripten_fetch(&attr, request.url.c_str()));
  }

 private:
  static void Refuse(Done& done, std::string why) {
    HttpResponse r;
    r.error = std::move(why);
    done(std::move(r));
  }

  // The browser calls onerror for answers outside 2xx too: only status 0 means no answer came.
  static void Finish(emscripten_fetch_t* f, bool succeeded) {
    auto* job = static_cast<FetchJob*>(f->userData);
    HttpResponse r;
    if (!succeeded && f->status == 0) {
      r.error = "no answer (" + std::string(f->statusText[0] ? f->statusText : "network error") + ")";
    } else if (f->numBytes > job->maxBody) {
      r.error = "the answer is larger than " + std::to_string(job->maxBody / 1024) + " KiB";
    } else {
      r.status = f->status;
      r.body.assign(f->data ? f->data : "", static_cast<size_t>(f->numBytes));
    }
    auto& flying = job->owner->inFlight_;
    flying.erase(std::remove(flying.begin(), flying.end(), f), flying.end());
    job->done(std::move(r));
    delete job;
    emscripten_fetch_close(f);
  }

  HttpClient client_;
  std::vector<emscripten_fetch_t*> inFlight_;
};

}  // namespace

std::unique_ptr<HttpTransport> MakeHttpTransport(const HttpClient& client) {
  return std::make_unique<FetchTransport>(client);
}

}  // namespace engine::services
