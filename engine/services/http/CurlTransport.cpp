// The native transport: libcurl. One worker thread drives every request of a service on one multi
// handle, so requests run side by side and a silent server holds only its own request.
#include <curl/curl.h>

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "engine/services/http/HttpService.h"

namespace engine::services {

namespace {

// curl_global_init must have finished before libcurl is used elsewhere. The once flag lets any
// thread be the first to get here.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One request's state while curl runs it.
struct Transfer {
  // curl keeps raw pointers into this object (request body, error buffer, callback data), so it
  // must stay at one address while its easy handle lives. CurlTransport therefore holds it through
  // a unique_ptr, and moving a Job does not move it.
  HttpRequest request;
  const HttpLimits* limits = nullptr;
  const std::atomic<bool>* cancel = nullptr;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  size_t headerBytes = 0;
  bool headersTooBig = false;
  bool bodyTooBig = false;
  char errorText[CURL_ERROR_SIZE] = "";

  // The easy handle goes first because it still refers to the header list.
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }

  // Checks the cap before copying: with a cap of 65536 and 65000 bytes held, a piece of 536 fits
  // and one of 537 is refused. Returning 0 for a non-empty piece makes curl stop with a write
  // error, so the flag is what lets Finish() name the real cause.
  static size_t OnBody(char* data, size_t size, size_t n, void* self) {
    auto* t = static_cast<Transfer*>(self);
    size_t len = size * n;
    if (t->body.size() + len > t->limits->maxBody) {
      t->bodyTooBig = true;
      return 0;
    }
    t->body.append(data, len);
    return len;
  }
  static size_t OnHeader(char*, size_t size, size_t n, void* self) {
    auto* t = static_cast<Transfer*>(self);
    t->headerBytes += size * n;
    if (t->headerBytes > t->limits->maxHeaderBytes) {
      t->headersTooBig = true;
      return 0;
    }
    return size * n;
  }
  // A nonzero return makes curl end the transfer with CURLE_ABORTED_BY_CALLBACK, which Finish()
  // reports as cancelled.
  static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(self);
    return t->cancel && t->cancel->load() ? 1 : 0;
  }
};

// Sets up the easy handle; false with the answer's error when the request is refused before it leaves.
bool Prepare(const HttpClient& client, Transfer& t, HttpResponse& refused) {
  ParsedUrl u;
  std::string why;
  if (!HttpClient::ParseUrl(t.request.url, u, &why)) {
    refused.error = why;
    return false;
  }
  if (t.request.method != "GET" && t.request.method != "POST") {
    refused.error = "unsupported method " + t.request.method;
    return false;
  }
  GlobalInit();
  t.limits = &client.Limits();
  t.easy = curl_easy_init();
  if (!t.easy) {
    refused.error = "the client could not be made";
    return false;
  }
  CURL* e = t.easy;
  curl_easy_setopt(e, CURLOPT_URL, t.request.url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect comes back as a plain 3xx answer. Following it would lead to an address that
  // ParseUrl() has not checked.
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  // curl may otherwise use signals for timeouts, which does not suit a program with several
  // threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(t.limits->connectTimeout.count()));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(t.limits->totalTimeout.count()));
  // Stops an answer whose declared length is too large; OnBody() covers those that declare none.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.limits->maxBody));
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!client.CaFile().empty()) {
    curl_easy_setopt(e, CURLOPT_CAINFO, client.CaFile().c_str());
    curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);  // that file alone, not the system folder beside it
  }
  // This machine is never reached through a proxy; other hosts take the proxy variables, as curl does.
  if (HttpClient::IsLoopbackHost(u.host)) curl_easy_setopt(e, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
  curl_easy_setopt(e, CURLOPT_USERAGENT, "merge-rescue");
  if (t.cancel) {
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
  }
  t.headers = curl_slist_append(t.headers, "Accept: application/json");
  t.headers = curl_slist_append(t.headers, "Expect:");  // small bodies: no 100-continue round trip
  if (t.request.method == "POST") {
    t.headers = curl_slist_append(t.headers, ("Content-Type: " + t.request.contentType).c_str());
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // curl does not copy the body here but reads it from t.request.body during the transfer, so
    // that string must not change.
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.request.body.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.request.body.size()));
  }
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
  return true;
}

// Any status, even 404 or 500, counts as an answer without an error; when curl fails, status stays
// 0 and error is set. The body is moved out, so call this once per transfer.
HttpResponse Finish(Transfer& t, CURLcode code) {
  HttpResponse out;
  const HttpLimits& l = *t.limits;
  // Rounds up to whole seconds: 3000 ms gives 3 s, and so does 2500 ms.
  auto seconds = [](std::chrono::milliseconds ms) { return std::to_string((ms.count() + 999) / 1000) + " s"; };
  if (code == CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    out.status = static_cast<int>(status);
    out.body = std::move(t.body);
    return out;
  }
  // The flags are tested before the code, since a refusal by a callback reaches here as a mere
  // write error.
  if (t.headersTooBig) {
    out.error = "the answer's headers are larger than " + std::to_string(l.maxHeaderBytes / 1024) + " KiB";
  } else if (t.bodyTooBig || code == CURLE_FILESIZE_EXCEEDED) {
    out.error = "the answer is larger than " + std::to_string(l.maxBody / 1024) + " KiB";
  } else if (code == CURLE_ABORTED_BY_CALLBACK) {
    out.error = "cancelled";
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    // Both time limits give the same code. A connect time above zero means the connection was
    // made, so it was the answer that was late.
    double connected = 0;
    curl_easy_getinfo(t.easy, CURLINFO_CONNECT_TIME, &connected);
    out.error = connected > 0 ? "no answer within " + seconds(l.totalTimeout)
                              : "no connection within " + seconds(l.connectTimeout);
  } else if (code == CURLE_COULDNT_CONNECT) {
    out.error = "the server cannot be reached (connection refused or no route)";
  } else if (code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_COULDNT_RESOLVE_PROXY) {
    out.error = "the host name cannot be resolved";
  } else if (code == CURLE_PEER_FAILED_VERIFICATION) {
    out.error = "the certificate is not trusted or does not name this host";
  } else {
    out.error = curl_easy_strerror(code);
    if (t.errorText[0]) out.error += std::string(" (") + t.errorText + ")";
  }
  return out;
}

class CurlTransport final : public HttpTransport {
 public:
  explicit CurlTransport(const HttpClient& client) : client_(client) {
    GlobalInit();
    multi_ = curl_multi_init();
    worker_ = std::thread([this] { Work(); });
  }
  // The wakeup ends the worker's poll early, and the join comes before the cleanup because the
  // worker still uses multi_. Callbacks of unfinished requests are destroyed without being run.
  ~CurlTransport() override {
    {
      std::lock_guard lock(m_);
      stop_ = true;
    }
    curl_multi_wakeup(multi_);
    worker_.join();
    curl_multi_cleanup(multi_);
  }

  // A refused request calls done right here, before Start() returns; others call it on the worker
  // thread. The caller must not hold a lock that done takes.
  void Start(HttpRequest request, Done done) override {
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    HttpResponse refused;
    if (!Prepare(client_, *t, refused)) {
      done(std::move(refused));
      return;
    }
    {
      std::lock_guard lock(m_);
      incoming_.push_back(Job{std::move(t), std::move(done)});
    }
    curl_multi_wakeup(multi_);
  }

 private:
  struct Job {
    std::unique_ptr<Transfer> transfer;
    Done done;
  };

  void Work() {
    std::map<CURL*, Job> live;
    for (;;) {
      std::deque<Job> fresh;
      {
        std::lock_guard lock(m_);
        if (stop_) break;
        fresh.swap(incoming_);
      }
      for (Job& j : fresh) {
        CURL* e = j.transfer->easy;
        curl_multi_add_handle(multi_, e);
        live.emplace(e, std::move(j));
      }
      int running = 0;
      curl_multi_perform(multi_, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = live.find(msg->easy_handle);
        if (it == live.end()) continue;
        // The result is copied first, because removing the handle makes msg invalid.
        CURLcode code = msg->data.result;
        curl_multi_remove_handle(multi_, it->first);
        Job job = std::move(it->second);
        live.erase(it);
        job.done(Finish(*job.transfer, code));
      }
      // Sleeps until there is socket activity, a curl timeout, a wakeup or 1000 ms have passed. A
      // wakeup sent just before the poll still ends it at once.
      curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    // Handles must leave multi_ before the Transfer destructors clean them up.
    for (auto& [easy, job] : live) curl_multi_remove_handle(multi_, easy);
  }

  HttpClient client_;
  CURLM* multi_ = nullptr;
  std::mutex m_;
  std::deque<Job> incoming_;
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace

// Runs one request on the calling thread, with the same checks and error texts as the transport.
// cancel must stay valid until this returns.
HttpResponse HttpClient::Send(const HttpRequest& request, const std::atomic<bool>* cancel) const {
  Transfer t;
  t.request = request;
  t.cancel = cancel;
  HttpResponse refused;
  if (!Prepare(*this, t, refused)) return refused;
  return Finish(t, curl_easy_perform(t.easy));
}

std::unique_ptr<HttpTransport> MakeHttpTransport(const HttpClient& client) {
  return std::make_unique<CurlTransport>(client);
}

}  // namespace engine::services
