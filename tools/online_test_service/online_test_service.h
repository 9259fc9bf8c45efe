// A stand-in of the online replay service for tests and for trying the game
// by hand: plain http or self-signed https on 127.0.0.1 only, accounts kept
// in memory, tokens checked against the phrase it is given, every raw
// request recorded, and faults on demand per request path.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class OnlineTestService {
 public:
  enum class FaultKind {
    None,
    Redirect,   // 302 to "/moved"
    Status500,
    Stall,      // answers nothing for `stall_ms`, then closes
    StallBody,  // sends a 200 head and part of the body, then stalls until the client hangs up
    StallRead,  // reads the head and no more for `stall_ms` (or until Stop), then closes
    Drop,       // closes without an answer
    Reply,      // 200 with `body`, whatever the request
    Chunked,    // 200, `body` sent chunked in pieces of `chunk` bytes
  };
  struct Fault {
    FaultKind kind = FaultKind::None;
    std::string body;
    std::int32_t stall_ms = 0;
    std::int32_t chunk = 1000;
  };
  struct Request {
    std::string method;
    std::string target;  // path and query as sent
    std::string path;    // below the base, without the query ("users/auth")
    std::string raw;     // head and body, byte for byte
    std::string body;
    std::map<std::string, std::string> fields;  // query, form or multipart text fields (UTF-8)
    std::string file;                           // a multipart file's bytes
  };

  explicit OnlineTestService(std::string phrase);
  ~OnlineTestService();
  OnlineTestService(const OnlineTestService&) = delete;
  OnlineTestService& operator=(const OnlineTestService&) = delete;

  // Starts on an ephemeral port of 127.0.0.1; with `https`, under a
  // certificate made now, whose PEM goes to `cert_path`. The port, or 0.
  std::uint16_t Start(bool https = false, const std::string& cert_path = "",
                      std::uint16_t port = 0);
  void Stop();
  std::string BaseUrl() const;  // "http://127.0.0.1:PORT/"

  // The update information at "vlsim_latest_info.txt".
  void SetInfo(std::int32_t version, const std::string& message);
  void SetInfoText(const std::string& text);  // the whole file, as given
  void SetFault(const std::string& path, const Fault& fault);
  void ClearFaults();
  // An answer for a path after its token check; "{KEY}" becomes a new key.
  void SetAnswer(const std::string& path, const std::string& answer);
  void AddAccount(const std::string& name, std::int32_t id);
  void SetNextKey(const std::string& key);  // the key the next accepting answer hands out
  void SetNeedConfig(bool need) { NeedConfig = need; }
  void SetRefuseNames(bool refuse) { RefuseNames = refuse; }

  std::vector<Request> Requests() const;
  std::string BackedUpConfig() const;
  static std::string Md5Hex(const std::string& bytes);

 private:
  void Serve();
  void Handle(int socket_fd);
  bool StallReading(int socket_fd, Request& request);
  std::string Answer(Request& request);
  std::string NewKey();

  std::string Phrase;
  bool Https = false;
  void* SslContext = nullptr;
  int ListenFd = -1;
  std::uint16_t Port = 0;
  std::atomic<bool> Running{false};
  std::thread Worker;
  mutable std::mutex Lock;
  std::string InfoText;
  std::map<std::string, Fault> Faults;
  std::map<std::string, std::string> Answers;
  std::map<std::string, std::int32_t> Accounts;
  std::int32_t NextId = 1;
  std::int32_t KeyCount = 0;
  std::string PendingKey;
  std::string CurrentKey;
  bool NeedConfig = false;
  bool RefuseNames = false;
  std::string Config;
  std::vector<Request> Log;
};
