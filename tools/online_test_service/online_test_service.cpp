/*
 * Runs a small HTTP or HTTPS server on the loopback address, with one worker thread that serves
 * one connection at a time. Each request is read, split into fields and logged, then answered
 * either by the fault set for its path or by the built-in account, key and replay logic. The
 * setters and the worker share their tables under Lock, so answers and faults can change while the
 * server runs. Start binds the port and launches the worker; Stop ends it and waits for it.
 */
#include "online_test_service.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

// "METHOD /path?query HTTP/1.1" -> the path without its leading "/" or query.
std::string PathOfRequestLine(const std::string& line, std::string* method, std::string* target) {
  *method = line.substr(0, line.find(' '));
  // For "GET /a?x=1 HTTP/1.1" the target is "/a?x=1" and the result is "a"; the query stays in the
  // target for Handle to parse.
  const std::size_t target_at = line.find(' ') + 1;
  *target = line.substr(target_at, line.find(' ', target_at) - target_at);
  if (target->empty()) return "";
  const std::size_t query_at = target->find('?');
  return target->substr(1, query_at == std::string::npos ? std::string::npos : query_at - 1);
}

std::string UrlDecode(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i] == '+' ? ' ' : text[i];
    }
  }
  return out;
}

// Splits on '&' and then on the first '=', so "a=1&b=2" gives two fields. Items without '=' are
// skipped and a repeated name keeps its last value. Only values are decoded; names are stored as
// sent.
void ParseForm(const std::string& text, std::map<std::string, std::string>* fields) {
  std::size_t at = 0;
  while (at <= text.size() && !text.empty()) {
    std::size_t end = text.find('&', at);
    if (end == std::string::npos) end = text.size();
    const std::string item = text.substr(at, end - at);
    const std::size_t eq = item.find('=');
    if (eq != std::string::npos) (*fields)[item.substr(0, eq)] = UrlDecode(item.substr(eq + 1));
    at = end + 1;
    if (end == text.size()) break;
  }
}

// Walks from delimiter to delimiter, and the one followed by "--" ends the body. A part with no
// delimiter after it is dropped. A part whose headers hold a filename goes to file, the others to
// fields under their name.
void ParseMultipart(const std::string& body, const std::string& boundary,
                    std::map<std::string, std::string>* fields, std::string* file) {
  const std::string delimiter = "--" + boundary;
  std::size_t at = body.find(delimiter);
  while (at != std::string::npos) {
    std::size_t head = at + delimiter.size();
    if (body.compare(head, 2, "--") == 0) break;
    head += 2;  // CR LF
    const std::size_t head_end = body.find("\r\n\r\n", head);
    if (head_end == std::string::npos) break;
    const std::string headers = body.substr(head, head_end - head);
    const std::size_t content = head_end + 4;
    std::size_t next = body.find(delimiter, content);
    if (next == std::string::npos) break;
    std::string value = body.substr(content, next - content);
    // The line break before a delimiter belongs to the delimiter, so it is cut from the value;
    // otherwise a file would come out two bytes too long.
    if (value.size() >= 2 && value.compare(value.size() - 2, 2, "\r\n") == 0)
      value.resize(value.size() - 2);
    const std::size_t name_at = headers.find("name=\"");
    const std::size_t name_end = headers.find('"', name_at + 6);
    const std::string name = name_at == std::string::npos ? "" : headers.substr(name_at + 6, name_end - name_at - 6);
    if (headers.find("filename=") != std::string::npos) *file = value;
    else (*fields)[name] = value;
    at = next;
  }
}

// One call may take only part of the bytes, so the loop goes on from where the last one stopped.
// MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a signal that
// would end the process.
bool SendAll(int fd, SSL* ssl, const std::string& bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    const int n = ssl ? SSL_write(ssl, bytes.data() + at, static_cast<int>(bytes.size() - at))
                      : static_cast<int>(send(fd, bytes.data() + at, bytes.size() - at,
                                              MSG_NOSIGNAL));
    if (n <= 0) return false;
    at += static_cast<std::size_t>(n);
  }
  return true;
}

int Receive(int fd, SSL* ssl, char* buffer, int size) {
  // TLS may already hold decrypted bytes that a poll of the socket would not show, so it reads
  // directly. The five-second wait is for plain sockets.
  if (ssl) return SSL_read(ssl, buffer, size);
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, 5000) <= 0) return -1;
  return static_cast<int>(recv(fd, buffer, static_cast<std::size_t>(size), 0));
}

// The length is passed apart from any body, which lets StallBody announce more than it sends. Each
// line in extra must bring its own CR LF.
std::string Head(int status, const char* reason, std::size_t length, const std::string& extra = "") {
  return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n" + extra +
         "Content-Length: " + std::to_string(length) + "\r\nConnection: close\r\n\r\n";
}

// A self-signed certificate for 127.0.0.1 made at start; its private key
// lives only in memory.
SSL_CTX* MakeContext(const std::string& cert_path) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  if (!key || !cert) return nullptr;
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  // Valid from an hour ago, which allows for clocks that differ a little, until a day from now.
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(cert, name);
  X509V3_CTX v3;
  X509V3_set_ctx_nodb(&v3);
  // The certificate is both issuer and subject here, as it signs itself. The extensions below are
  // built against this context.
  X509V3_set_ctx(&v3, cert, cert, nullptr, nullptr, 0);
  for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
                            std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &v3, nid, value);
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
  }
  // The signature covers all the fields above, so anything set on the certificate must come before
  // it.
  X509_sign(cert, key, EVP_sha256());
  if (!cert_path.empty()) {
    if (std::FILE* out = std::fopen(cert_path.c_str(), "w")) {
      PEM_write_X509(out, cert);
      std::fclose(out);
    }
  }
  SSL_CTX* context = SSL_CTX_new(TLS_server_method());
  SSL_CTX_use_certificate(context, cert);
  SSL_CTX_use_PrivateKey(context, key);
  // The context holds its own references to the certificate and key, so the local ones are
  // released here.
  X509_free(cert);
  EVP_PKEY_free(key);
  return context;
}

}  // namespace

OnlineTestService::OnlineTestService(std::string phrase) : Phrase(std::move(phrase)) {}

OnlineTestService::~OnlineTestService() {
  // The worker must be finished before the context goes, since Handle makes its TLS sessions from
  // it.
  Stop();
  if (SslContext) SSL_CTX_free(static_cast<SSL_CTX*>(SslContext));
}

std::string OnlineTestService::Md5Hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    // High half first, so the byte 0x3f becomes "3f".
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

// Returns the bound port, or 0 on failure. A port of 0 lets the system pick a free one, which
// getsockname then reads back.
std::uint16_t OnlineTestService::Start(bool https, const std::string& cert_path,
                                       std::uint16_t port) {
  Https = https;
  if (https) {
    SslContext = MakeContext(cert_path);
    if (!SslContext) return 0;
  }
  ListenFd = socket(AF_INET, SOCK_STREAM, 0);
  if (ListenFd < 0) return 0;
  const int reuse = 1;
  setsockopt(ListenFd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  socklen_t size = sizeof(address);
  if (bind(ListenFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      listen(ListenFd, 8) != 0 ||
      getsockname(ListenFd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    close(ListenFd);
    ListenFd = -1;
    return 0;
  }
  Port = ntohs(address.sin_port);
  // The default text holds the base URL, so it can be made only once the port is known. A text set
  // earlier is kept.
  if (InfoText.empty()) SetInfo(105, "");
  // Set before the thread starts, or Serve could see false and return at once.
  Running = true;
  Worker = std::thread([this] { Serve(); });
  return Port;
}

void OnlineTestService::Stop() {
  // The exchange lets one caller through, so a second Stop, or the destructor after a Stop, does
  // nothing.
  if (!Running.exchange(false)) return;
  shutdown(ListenFd, SHUT_RDWR);
  close(ListenFd);
  ListenFd = -1;
  if (Worker.joinable()) Worker.join();
}

std::string OnlineTestService::BaseUrl() const {
  return std::string(Https ? "https" : "http") + "://127.0.0.1:" + std::to_string(Port) + "/";
}

// The URL is built at the time of the call, so a call after Start carries the port really bound.
void OnlineTestService::SetInfo(std::int32_t version, const std::string& message) {
  SetInfoText("url:" + BaseUrl() + "\nver:" + std::to_string(version) + "\nmes:" + message + "\n");
}

void OnlineTestService::SetInfoText(const std::string& text) {
  std::lock_guard<std::mutex> hold(Lock);
  InfoText = text;
}

void OnlineTestService::SetFault(const std::string& path, const Fault& fault) {
  std::lock_guard<std::mutex> hold(Lock);
  Faults[path] = fault;
}

void OnlineTestService::ClearFaults() {
  std::lock_guard<std::mutex> hold(Lock);
  Faults.clear();
}

void OnlineTestService::SetAnswer(const std::string& path, const std::string& answer) {
  std::lock_guard<std::mutex> hold(Lock);
  Answers[path] = answer;
}

void OnlineTestService::AddAccount(const std::string& name, std::int32_t id) {
  std::lock_guard<std::mutex> hold(Lock);
  Accounts[name] = id;
  // Keeps new ids clear of the added ones: adding id 40 while NextId is 12 moves it to 41.
  if (id >= NextId) NextId = id + 1;
}

void OnlineTestService::SetNextKey(const std::string& key) {
  std::lock_guard<std::mutex> hold(Lock);
  PendingKey = key;
}

std::vector<OnlineTestService::Request> OnlineTestService::Requests() const {
  std::lock_guard<std::mutex> hold(Lock);
  return Log;
}

std::string OnlineTestService::BackedUpConfig() const {
  std::lock_guard<std::mutex> hold(Lock);
  return Config;
}

// Called from Answer with the lock held. A pending key is used once and leaves KeyCount alone. The
// new key replaces CurrentKey, so tokens made from the previous one stop matching.
std::string OnlineTestService::NewKey() {
  std::string key = PendingKey.empty() ? "key" + std::to_string(++KeyCount) : PendingKey;
  PendingKey.clear();
  CurrentKey = key;
  return key;
}

void OnlineTestService::Serve() {
  while (Running) {
    pollfd p{ListenFd, POLLIN, 0};
    // The 100 ms limit makes the loop look at Running again even when nobody connects.
    if (poll(&p, 1, 100) <= 0) continue;
    const int fd = accept(ListenFd, nullptr, nullptr);
    if (fd < 0) continue;
    Handle(fd);
  }
}

void OnlineTestService::Handle(int fd) {
  SSL* ssl = nullptr;
  if (Https) {
    ssl = SSL_new(static_cast<SSL_CTX*>(SslContext));
    SSL_set_fd(ssl, fd);
    if (SSL_accept(ssl) <= 0) {  // a client that refused our certificate
      SSL_free(ssl);
      close(fd);
      return;
    }
  }
  Request request;
  char buffer[4096];
  std::size_t head_end = std::string::npos;
  std::size_t length = 0;
  // Reads until the blank line after the headers, then until the announced body length is in. If
  // the client stops early, a request with a complete head is still handled with the body it has;
  // without one the connection is closed and nothing is logged.
  while (true) {
    if (head_end == std::string::npos) {
      head_end = request.raw.find("\r\n\r\n");
      if (head_end != std::string::npos) {
        std::string lower;
        for (char c : request.raw.substr(0, head_end)) lower += static_cast<char>(std::tolower(c));
        const std::size_t at = lower.find("\r\ncontent-length:");
        // Header names may come in any case, so the search runs on a lowered copy. The 17 skips
        // the CR LF, the name and the colon. Without this header the length stays 0 and the
        // request ends at the blank line.
        if (at != std::string::npos) length = std::stoul(lower.substr(at + 17));
        if (StallReading(fd, request)) {
          if (ssl) SSL_free(ssl);
          close(fd);
          return;
        }
      }
    }
    if (head_end != std::string::npos && request.raw.size() >= head_end + 4 + length) break;
    const int n = Receive(fd, ssl, buffer, sizeof(buffer));
    if (n <= 0) break;
    request.raw.append(buffer, static_cast<std::size_t>(n));
  }
  if (head_end == std::string::npos) {
    if (ssl) SSL_free(ssl);
    close(fd);
    return;
  }
  const std::string line = request.raw.substr(0, request.raw.find("\r\n"));
  request.path = PathOfRequestLine(line, &request.method, &request.target);
  request.body = request.raw.substr(head_end + 4);
  const std::size_t query_at = request.target.find('?');
  // Query fields go in first, so a body field of the same name replaces them.
  if (query_at != std::string::npos) ParseForm(request.target.substr(query_at + 1), &request.fields);
  const std::string head = request.raw.substr(0, head_end);
  const std::size_t boundary_at = head.find("boundary=");
  if (boundary_at != std::string::npos) {
    ParseMultipart(request.body, head.substr(boundary_at + 9, head.find("\r\n", boundary_at) - boundary_at - 9),
                   &request.fields, &request.file);
  } else if (request.method == "POST") {
    ParseForm(request.body, &request.fields);
  }

  // The fault is copied out and the lock released before it is played, so a long stall does not
  // block the setters or Requests.
  Fault fault;
  {
    std::lock_guard<std::mutex> hold(Lock);
    Log.push_back(request);
    if (auto it = Faults.find(request.path); it != Faults.end()) fault = it->second;
  }
  std::string reply;
  switch (fault.kind) {
    case FaultKind::Redirect:
      reply = Head(302, "Found", 0, "Location: /moved\r\n");
      break;
    case FaultKind::Status500:
      reply = Head(500, "Internal Server Error", 5) + "error";
      break;
    case FaultKind::Stall:
      // Nothing is sent after the sleep; the client sees the connection close. This sleep does not
      // watch Running, so Stop waits for it to finish.
      usleep(static_cast<useconds_t>(fault.stall_ms) * 1000);
      break;
    case FaultKind::StallBody: {
      // The head promises 100 bytes more than are sent, so the client goes on waiting for the rest
      // of the body.
      SendAll(fd, ssl, Head(200, "OK", fault.body.size() + 100) + fault.body);
      // Held until the client hangs up (or the time passes, or the service stops).
      pollfd peer{fd, POLLIN | POLLRDHUP, 0};
      for (std::int32_t waited = 0; Running && waited < fault.stall_ms; waited += 10)
        if (poll(&peer, 1, 10) > 0 && (peer.revents & (POLLIN | POLLRDHUP | POLLHUP | POLLERR)))
          break;
      break;
    }
    case FaultKind::Drop:
    case FaultKind::StallRead:  // already served while reading
      break;
    case FaultKind::Reply:
      reply = Head(200, "OK", fault.body.size()) + fault.body;
      break;
    case FaultKind::Chunked: {
      reply = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
      // Each piece is preceded by its size in hex: 18 bytes with a chunk of 16 go out as "10" and
      // "2", then the closing zero. The chunk must be above zero for the loop to advance.
      for (std::size_t at = 0; at < fault.body.size(); at += static_cast<std::size_t>(fault.chunk)) {
        const std::string piece = fault.body.substr(at, static_cast<std::size_t>(fault.chunk));
        char size[16];
        std::snprintf(size, sizeof(size), "%zx\r\n", piece.size());
        reply += size + piece + "\r\n";
      }
      reply += "0\r\n\r\n";
      break;
    }
    case FaultKind::None: {
      // Answer reads and changes accounts, keys and the stored config, so the lock covers the
      // whole call.
      std::lock_guard<std::mutex> hold(Lock);
      const std::string body = Answer(request);
      reply = Head(200, "OK", body.size()) + body;
      break;
    }
  }
  if (!reply.empty()) SendAll(fd, ssl, reply);
  if (ssl) {
    SSL_shutdown(ssl);
    SSL_free(ssl);
  }
  close(fd);
}

// A StallRead fault on the request's path: the head is logged, and nothing
// more is read for the stall's length, so that the client's sending stalls
// once the socket's buffers are full. Stop ends the stall early.
bool OnlineTestService::StallReading(int fd, Request& request) {
  const std::string line = request.raw.substr(0, request.raw.find("\r\n"));
  request.path = PathOfRequestLine(line, &request.method, &request.target);
  std::int32_t stall_ms = 0;
  {
    std::lock_guard<std::mutex> hold(Lock);
    auto it = Faults.find(request.path);
    if (it == Faults.end() || it->second.kind != FaultKind::StallRead) return false;
    stall_ms = it->second.stall_ms;
    Log.push_back(request);
  }
  // A small locked buffer, so that the client stalls after little data.
  const int small = 4096;
  setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
  for (std::int32_t waited = 0; Running && waited < stall_ms; waited += 10) usleep(10000);
  return true;
}

// Answers as the real service does; called with the lock held.
std::string OnlineTestService::Answer(Request& request) {
  const auto field = [&](const std::string& name) {
    auto it = request.fields.find(name);
    return it == request.fields.end() ? std::string() : it->second;
  };
  if (request.path == "vlsim_latest_info.txt") return InfoText;
  if (request.path == "users/create") {
    const std::string name = field("user[name]");
    if (RefuseNames || name.empty() || Accounts.count(name)) return "NG\nname taken\n";
    Accounts[name] = NextId;
    return "OK\n" + std::to_string(NextId++) + "\n";
  }
  auto account = Accounts.find(field("user[name]"));
  // The id is compared as text, so "007" does not match account 7. An unknown name and a wrong id
  // get the same answer.
  const bool known = account != Accounts.end() && std::to_string(account->second) == field("user[id]");
  if (request.path == "users/auth") {
    if (!known) return "NG\nunknown user\n";
    return "OK\n" + NewKey() + "\n" + (NeedConfig ? "need config\n" : "");
  }
  if (request.path == "users/backup_config") {
    if (!known) return "NG\nunknown user\n";
    Config = request.file;
    return "OK\n";
  }
  // Replay requests carry the token of the last key handed out.
  if (CurrentKey.empty() || field("user[token]") != Md5Hex(CurrentKey + Phrase))
    return "NG\ninvalid token\n";
  std::string answer = "OK\n{KEY}\n";
  if (auto it = Answers.find(request.path); it != Answers.end()) answer = it->second;
  // A set answer with {KEY} hands out a fresh key, which the next request must use. One without it
  // leaves the current key in force. Only the first {KEY} is replaced.
  const std::size_t at = answer.find("{KEY}");
  if (at != std::string::npos) answer.replace(at, 5, NewKey());
  return answer;
}
