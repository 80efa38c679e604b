/*
 * Serves HTTP, with TLS if configured, by passing each request to one handler function. The first
 * io_context accepts connections and deals them out to the others; each context has one thread, so
 * a Session runs on a single thread and needs no locks of its own. Sessions share the connection
 * count, the draining flag and a mutex-guarded list. Call Bind, then Start; Drain lets running
 * requests finish, Stop cuts them off, and Wait joins the threads after either.
 */
#include "studio/HttpServer.h"

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <list>
#include <mutex>
#include <optional>
#include <thread>

namespace studio {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;

namespace {

// The first read of a request: enough for a usual request in one call, small for an idle connection.
constexpr size_t kFirstRead = 1536;
// After an answer that closes the connection, what the peer still sends is read and dropped this long,
// so the answer is not lost to a reset.
constexpr auto kLinger = std::chrono::milliseconds(1000);

// Copies nothing: the result points at the caller's bytes and is valid only as long as they are.
std::string_view Sv(beast::string_view s) { return {s.data(), s.size()}; }

// Lets plain and TLS sessions, which are different template types, share one list.
struct SessionBase {
  virtual ~SessionBase() = default;
  // Any thread: closes the connection if it waits between requests.
  virtual void PostDrain() = 0;
};

}  // namespace

struct HttpServer::Impl {
  HttpServerOptions options;
  RequestHandler handler;
  std::string fullAnswer;

  std::atomic<int> connections{0};
  std::atomic<bool> draining{false};
  std::atomic<bool> stopped{false};
  std::mutex sessionsMutex;
  // Weak, so the list does not keep a finished session alive; the handlers of its pending
  // operations do that.
  std::list<std::weak_ptr<SessionBase>> sessions;
  std::optional<asio::ssl::context> tls;
  int port = 0;
  size_t next = 0;
  std::vector<std::thread> threads;

  // Destroyed before everything above: pending handlers own the sessions, which use the members above.
  std::vector<std::unique_ptr<asio::io_context>> contexts;
  std::optional<tcp::acceptor> acceptor;
  std::optional<asio::steady_timer> acceptRetry;

  // The timer and the acceptor belong to contexts[0], so they go before it. Clearing the contexts
  // then destroys the waiting handlers, and with them the last sessions.
  ~Impl() {
    acceptRetry.reset();
    acceptor.reset();
    contexts.clear();
  }

  void Accept();
  void OnAccepted(const error_code& ec, tcp::socket socket);
  // A list iterator stays valid while other entries come and go, so each session can later erase
  // its own entry without a search.
  std::list<std::weak_ptr<SessionBase>>::iterator Register(const std::shared_ptr<SessionBase>& s) {
    std::lock_guard lock(sessionsMutex);
    return sessions.insert(sessions.end(), s);
  }
  void Closed(std::list<std::weak_ptr<SessionBase>>::iterator it) {
    {
      std::lock_guard lock(sessionsMutex);
      sessions.erase(it);
    }
    // While draining, the last session to go ends the server. BeginDrain covers the case where no
    // connection was left to do it.
    if (--connections == 0 && draining) StopLoops();
  }
  // Acts once, however many threads call it. It only tells the loops to stop; Wait is what joins
  // them.
  void StopLoops() {
    if (stopped.exchange(true)) return;
    for (auto& c : contexts) c->stop();
  }
  void BeginDrain();
};

namespace {

// One connection, as a chain of asynchronous steps. Each step's handler holds a shared pointer to
// the session, so it lives while an operation is pending and is destroyed once Close ends the
// chain without starting another.
template <class Stream>
class Session : public SessionBase, public std::enable_shared_from_this<Session<Stream>> {
 public:
  static constexpr bool kTls = !std::is_same_v<Stream, beast::tcp_stream>;

  // The buffer's limit covers the largest headers and body allowed plus one first read. Going past
  // it gives buffer_overflow, which OnRead turns into a refusal.
  Session(HttpServer::Impl& server, Stream stream, std::string remote)
      : server_(server),
        stream_(std::move(stream)),
        buffer_(server.options.maxHeaderBytes + server.options.maxBodyBytes + kFirstRead),
        remote_(std::move(remote)) {}
  ~Session() override { server_.Closed(registration_); }

  void SetRegistration(std::list<std::weak_ptr<SessionBase>>::iterator it) { registration_ = it; }

  void Start() {
    if constexpr (kTls) {
      Lowest().expires_after(server_.options.requestTimeout);
      stream_.async_handshake(asio::ssl::stream_base::server, [self = this->shared_from_this()](const error_code& ec) {
        if (ec) return self->Close();
        self->WaitRequest();
      });
    } else {
      WaitRequest();
    }
  }

  // The post moves the check to the session's own thread, which is why idle_ can be a plain bool.
  // Cancelling makes the waiting read fail and close; a busy session is left alone and finds the
  // draining flag by itself after its answer.
  void PostDrain() override {
    asio::post(stream_.get_executor(), [self = this->shared_from_this()] {
      if (self->idle_) self->Lowest().cancel();
    });
  }

 private:
  beast::tcp_stream& Lowest() { return beast::get_lowest_layer(stream_); }

  void WaitRequest() {
    if (server_.draining) return Close();
    if (buffer_.size() > 0) return ReadRequest();  // pipelined
    // The buffer is empty here, so after a large request its memory can be given back: above 4 *
    // 1536 = 6144 bytes it is released before the next wait.
    if (buffer_.capacity() > 4 * kFirstRead) buffer_.shrink_to_fit();
    idle_ = true;
    Lowest().expires_after(server_.options.idleTimeout);
    stream_.async_read_some(buffer_.prepare(kFirstRead),
                            [self = this->shared_from_this()](const error_code& ec, size_t n) {
                              self->idle_ = false;
                              if (ec) return self->Close();
                              self->buffer_.commit(n);
                              self->ReadRequest();
                            });
  }

  void ReadRequest() {
    // The deadline is set once for the whole request, so a peer that sends it in small pieces does
    // not gain time.
    Lowest().expires_after(server_.options.requestTimeout);
    // A parser handles a single message, so each request needs a new one.
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(server_.options.maxHeaderBytes));
    parser_->body_limit(server_.options.maxBodyBytes);
    http::async_read(stream_, buffer_, *parser_,
                     [self = this->shared_from_this()](const error_code& ec, size_t) { self->OnRead(ec); });
  }

  // Sorts the outcome of a read into three kinds: a complete request, a refusal with its status
  // and reason, and a lost connection. Refusals still go to the handler, which writes the answer
  // for them as well.
  void OnRead(const error_code& ec) {
    ServerRequest r;
    r.remote = remote_;
    const auto& httpCategory = http::make_error_code(http::error::end_of_stream).category();
    // The limit errors are tested first because the general malformed case below would also take
    // them. An overflow before the headers are complete is blamed on the headers (431), a later
    // one on the body (400).
    if (ec == http::error::header_limit || (ec == http::error::buffer_overflow && !parser_->is_header_done())) {
      r.refusedStatus = 431;
      r.refusal = "the request's headers are larger than " + std::to_string(server_.options.maxHeaderBytes / 1024) + " KiB";
    } else if (ec == http::error::body_limit || ec == http::error::buffer_overflow) {
      r.refusedStatus = 400;
      r.refusal = "the body is larger than " + std::to_string(server_.options.maxBodyBytes) + " bytes";
    } else if (ec && (ec.category() != httpCategory || ec == http::error::end_of_stream ||
                      ec == http::error::partial_message)) {
      return Close();  // gone, reset or out of time
    } else if (ec) {
      r.refusedStatus = 400;
      r.refusal = "the request is malformed";
    }
    // These defaults serve an answer to a request whose headers never became complete.
    unsigned version = 11;
    bool keepAlive = false;
    bool head = false;
    if (parser_->is_header_done()) {
      const auto& req = parser_->get();
      r.method = Sv(req.method_string());
      std::string_view target = Sv(req.target());
      // Splits at the first question mark: "/a?x=1" gives path "/a" and query "x=1", while "/a"
      // alone leaves query untouched.
      size_t q = target.find('?');
      r.path = target.substr(0, q);
      if (q != std::string_view::npos) r.query = target.substr(q + 1);
      r.contentType = Sv(req[http::field::content_type]);
      r.origin = Sv(req[http::field::origin]);
      if (!ec) r.body = req.body();
      version = req.version();
      // After a read error the rest of the stream cannot be split into requests, so the connection
      // is not reused.
      keepAlive = !ec && req.keep_alive();
      head = req.method() == http::verb::head;
    }
    ServerResponse out;
    try {
      server_.handler(r, out);
    } catch (const std::exception&) {
      // Drops whatever the handler had filled in before it threw, so no half-made answer goes out.
      out = ServerResponse{};
      out.status = 500;
      out.body = R"({"code":500,"message":"the server failed"})";
    }
    // Read again after the handler, so an answer finished during a drain tells the client that the
    // connection closes.
    keepAlive_ = keepAlive && !server_.draining;
    // The response is a member because async_write needs it to stay alive until its handler runs.
    res_ = {};
    res_.version(version);
    res_.result(static_cast<unsigned>(out.status));
    res_.keep_alive(keepAlive_);
    if (!out.body.empty()) res_.set(http::field::content_type, out.contentType);
    for (auto& [name, value] : out.headers) res_.set(name, value);
    res_.body() = std::move(out.body);
    if (out.status != 204 && out.status != 304) res_.prepare_payload();  // those carry no length
    if (head) res_.body().clear();  // the length of what a GET would get, without it
    // Sv gave the handler views into this parser's message, so it can be dropped only once the
    // handler has returned.
    parser_.reset();
    Lowest().expires_after(server_.options.requestTimeout);
    http::async_write(stream_, res_, [self = this->shared_from_this()](const error_code& e, size_t) {
      if (e) return self->Close();
      if (!self->keepAlive_) return self->Linger();
      self->WaitRequest();
    });
  }

  void Linger() {
    // Discard does not renew this deadline, so a peer that keeps sending is still cut off after
    // one second in all.
    Lowest().expires_after(kLinger);
    if constexpr (kTls) {
      stream_.async_shutdown([self = this->shared_from_this()](const error_code&) { self->Close(); });
    } else {
      error_code ignored;
      Lowest().socket().shutdown(tcp::socket::shutdown_send, ignored);
      Discard();
    }
  }

  // Nothing read here is committed, so the buffer stays empty however much arrives. The loop ends
  // when the peer closes or the deadline passes.
  void Discard() {
    buffer_.consume(buffer_.size());
    stream_.async_read_some(buffer_.prepare(kFirstRead), [self = this->shared_from_this()](const error_code& ec, size_t) {
      if (ec) return self->Close();
      self->Discard();
    });
  }

  // Errors are ignored because the peer may already be gone.
  void Close() {
    error_code ignored;
    Lowest().socket().shutdown(tcp::socket::shutdown_both, ignored);
    Lowest().close();
  }

  HttpServer::Impl& server_;
  Stream stream_;
  beast::flat_buffer buffer_;
  std::string remote_;
  std::optional<http::request_parser<http::string_body>> parser_;
  http::response<http::string_body> res_;
  std::list<std::weak_ptr<SessionBase>>::iterator registration_;
  bool idle_ = false;
  bool keepAlive_ = false;
};

}  // namespace

// Deals connections out in turn, skipping contexts[0]: with three contexts the targets are 1, 2,
// 1, 2. The constructor makes at least two, so the divisor is never zero.
void HttpServer::Impl::Accept() {
  // contexts[0] only accepts, so accepting never waits behind serving.
  asio::io_context& target = *contexts[1 + next++ % (contexts.size() - 1)];
  acceptor->async_accept(target, [this](const error_code& ec, tcp::socket socket) { OnAccepted(ec, std::move(socket)); });
}

// Runs on contexts[0], where each path that should go on accepting calls Accept again or sets the
// retry timer. The paths for a closed acceptor and for draining do neither, which ends the chain.
void HttpServer::Impl::OnAccepted(const error_code& ec, tcp::socket socket) {
  if (ec == asio::error::operation_aborted || !acceptor->is_open()) return;
  if (ec) {
    // Out of descriptors and the like: wait a little instead of spinning on the error.
    acceptRetry->expires_after(std::chrono::milliseconds(50));
    acceptRetry->async_wait([this](const error_code& e) {
      if (!e) Accept();
    });
    return;
  }
  error_code ignored;
  if (draining) {
    socket.close(ignored);
    return;
  }
  if (connections.load() >= options.maxConnections) {
    // A TLS client expects a handshake and could not read this plain answer, so it just sees the
    // connection close. The socket is made non-blocking so that a slow peer cannot hold up
    // accepting.
    if (!tls) {
      socket.non_blocking(true, ignored);
      socket.write_some(asio::buffer(fullAnswer), ignored);
    }
    socket.close(ignored);
    return Accept();
  }
  // Counted before the session exists, because the session's destructor takes the count down
  // again.
  ++connections;
  socket.set_option(tcp::no_delay(true), ignored);
  std::string remote = socket.remote_endpoint(ignored).address().to_string();
  if (tls) {
    using S = Session<beast::ssl_stream<beast::tcp_stream>>;
    auto executor = socket.get_executor();
    auto s = std::make_shared<S>(*this, beast::ssl_stream<beast::tcp_stream>(std::move(socket), *tls), remote);
    // The registration must be in place before the session can be released, as its destructor
    // erases the list entry through it.
    s->SetRegistration(Register(s));
    // Start is posted so that it runs on the session's own thread and not on the accepting one.
    asio::post(executor, [s] { s->Start(); });
  } else {
    using S = Session<beast::tcp_stream>;
    auto executor = socket.get_executor();
    auto s = std::make_shared<S>(*this, beast::tcp_stream(std::move(socket)), remote);
    s->SetRegistration(Register(s));
    asio::post(executor, [s] { s->Start(); });
  }
  Accept();
}

void HttpServer::Impl::BeginDrain() {
  if (draining.exchange(true)) return;
  // Runs on the accepting thread, so it cannot overlap OnAccepted: a new connection is either in
  // the list already or meets the draining flag.
  asio::post(*contexts[0], [this] {
    error_code ignored;
    if (acceptor) acceptor->close(ignored);
    if (acceptRetry) acceptRetry->cancel();
    // Declared outside the lock on purpose. Releasing the last reference runs the session's
    // destructor, which takes the same mutex in Closed.
    std::vector<std::shared_ptr<SessionBase>> live;
    {
      std::lock_guard lock(sessionsMutex);
      for (auto& w : sessions)
        if (auto s = w.lock()) live.push_back(std::move(s));
    }
    for (auto& s : live) s->PostDrain();
    if (connections == 0) StopLoops();
  });
}

HttpServer::HttpServer(HttpServerOptions options, RequestHandler handler) : impl_(std::make_unique<Impl>()) {
  impl_->options = std::move(options);
  impl_->handler = std::move(handler);
  // One more than the serving threads, for accepting; an option of 0 or less still gives two.
  int threads = std::max(1, impl_->options.threads) + 1;
  for (int i = 0; i < threads; ++i) impl_->contexts.push_back(std::make_unique<asio::io_context>(1));
  std::string body = R"({"code":503,"message":"the server is full"})";
  impl_->fullAnswer = "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\nContent-Length: " +
                      std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

HttpServer::~HttpServer() {
  Stop();
  Wait();
}

bool HttpServer::Bind(std::string& error) {
  Impl& s = *impl_;
  const HttpServerOptions& o = s.options;
  // Either file alone turns TLS on, so a half-filled setting fails in Bind instead of falling back
  // to plain HTTP.
  if (!o.certFile.empty() || !o.keyFile.empty()) {
    try {
      s.tls.emplace(asio::ssl::context::tls_server);
      s.tls->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                         asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                         asio::ssl::context::no_tlsv1_1);
      s.tls->use_certificate_chain_file(o.certFile);
      s.tls->use_private_key_file(o.keyFile, asio::ssl::context::pem);
    } catch (const std::exception&) {
      s.tls.reset();
      error = "the certificate or key cannot be used";
      return false;
    }
  }
  std::string where = o.host + ":" + std::to_string(o.port);
  error_code ec;
  asio::ip::address address = asio::ip::make_address(o.host, ec);
  if (ec) {
    // The host was not a literal address, so it is looked up, and only the first result is used.
    tcp::resolver resolver(*s.contexts[0]);
    auto found = resolver.resolve(o.host, "", ec);
    if (ec || found.empty()) {
      error = "cannot bind to " + where + " (unknown host)";
      return false;
    }
    address = found.begin()->endpoint().address();
  }
  tcp::endpoint endpoint(address, static_cast<unsigned short>(o.port));
  s.acceptor.emplace(*s.contexts[0]);
  s.acceptRetry.emplace(*s.contexts[0]);
  s.acceptor->open(endpoint.protocol(), ec);
  // Each step runs only if the one before it succeeded, so ec still holds the first failure for
  // the message.
  if (!ec) s.acceptor->set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) s.acceptor->bind(endpoint, ec);
  if (!ec) s.acceptor->listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    s.acceptor.reset();
    error = "cannot bind to " + where + " (" + ec.message() + ")";
    return false;
  }
  // Read back from the socket, since with port 0 the system picks the number.
  s.port = s.acceptor->local_endpoint().port();
  return true;
}

// Needs a successful Bind, because Accept uses the acceptor without checking it.
void HttpServer::Start() {
  Impl& s = *impl_;
  s.Accept();
  for (auto& c : s.contexts) {
    asio::io_context* ctx = c.get();
    s.threads.emplace_back([ctx] {
      // Without the guard, run would return as soon as a context had nothing to do, such as before
      // its first connection.
      auto guard = asio::make_work_guard(*ctx);
      ctx->run();
    });
  }
}

void HttpServer::Drain() { impl_->BeginDrain(); }

// Does not wait for requests in progress and does not join the threads. With draining set here, a
// later Drain does nothing.
void HttpServer::Stop() {
  impl_->draining = true;
  impl_->StopLoops();
}

// Blocks until the loops have stopped, so it must not be called from one of the server's own
// threads, for instance in the handler.
void HttpServer::Wait() {
  for (auto& t : impl_->threads)
    if (t.joinable()) t.join();
  impl_->threads.clear();
}

int HttpServer::Port() const { return impl_->port; }
bool HttpServer::Tls() const { return impl_->tls.has_value(); }
int HttpServer::Connections() const { return impl_->connections; }

}  // namespace studio
