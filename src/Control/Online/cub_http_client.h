// Blocking HTTP client of the online replay service: GET with a query, form
// POST, multipart POST of one file, replies as text or into a file, and the
// MD5 digest of the user token. Every request starts clean, ends with its
// connection closed and its parameter list emptied, and leaves an error kind
// and an English error text after a failure.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// One request parameter (a node of the client's list).
class CubKeyValuePair_CL {
 public:
  CubKeyValuePair_CL() = default;
  virtual ~CubKeyValuePair_CL() = default;

  std::string Name;
  std::string Value;
  std::string PartText;  // prepared multipart text
  CubKeyValuePair_CL* Next = nullptr;
  std::int32_t PartLength = 0;  // its UTF-8 byte length
};

class CubHttpClient_CL {
 public:
  // Error kinds: 0x100000 a local step, 0x200000 the connection or the
  // transfer, 0x400000 the server's answer.
  static constexpr std::uint32_t kLocalError = 0x100000;
  static constexpr std::uint32_t kTransferError = 0x200000;
  static constexpr std::uint32_t kAnswerError = 0x400000;
  // A text reply larger than this fails: nothing the service says needs more.
  static constexpr std::size_t kMaxTextReply = 1u << 20;

  CubHttpClient_CL();
  virtual ~CubHttpClient_CL();
  CubHttpClient_CL(const CubHttpClient_CL&) = delete;
  CubHttpClient_CL& operator=(const CubHttpClient_CL&) = delete;

  void AddParam(const std::string& name, const std::string& value);
  void AddIntParam(const std::string& name, std::int32_t value);
  // GET (query) when `get`, else a form POST. The reply is emptied first and
  // filled only on success.
  bool RequestText(const std::string& url, bool get, std::string* reply);
  // The reply's body goes to `path`; a body of more than `max_bytes` (0: any
  // size) stops the transfer as soon as it passes that and fails.
  bool RequestFile(const std::string& url, bool get, const std::string& path,
                   std::uint64_t max_bytes = 0);
  bool PostMultipart(const std::string& url, const std::string& send_file_path,
                     const std::string& field_name, const std::string& file_name,
                     const std::string& content_type, std::string* reply);
  std::string Md5Hex(const std::string& text);
  static std::string StripNewlines(const std::string& text);
  static std::string ReplaceAll(const std::string& text, const std::string& pattern,
                                const std::string& replacement);
  void Reset();

  std::uint32_t ErrorKind() const { return ErrorKindValue; }
  std::int32_t SystemErrorCode() const { return SystemError; }
  const std::string& ErrorText() const { return ErrorTextValue; }

  // The CA file trusted instead of the system's (a private service, tests);
  // empty: the system's certificates.
  void SetCaFile(const std::string& path) { CaFile = path; }
  // Inactivity limits in milliseconds (tests shorten them).
  void SetTimeouts(std::int32_t connect_ms, std::int32_t receive_ms, std::int32_t send_ms);

  // Percent-encoding of the form and query values (letters, digits and "-._~"
  // stay; everything else, the space included, is %xx in lower case).
  static std::string UrlEncode(const std::string& bytes);

 private:
  enum class Phase { Connect, Send, Receive };
  struct Transfer;

  void CloseHandles();
  void Fail(std::uint32_t kind, std::int32_t code, const std::string& text);
  bool ParseUrl();
  std::string BuildQuery() const;
  bool Perform(bool get, bool multipart, std::string* text, std::FILE* file);
  std::uint64_t FileLimit = 0;  // of the request in hand
  void FailTransfer(int code, const Transfer& transfer);
  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user);
  static std::size_t OnWrite(char* data, std::size_t size, std::size_t count, void* user);
  static std::size_t OnRead(char* data, std::size_t size, std::size_t count, void* user);
  static int OnConnected(void* user, char*, char*, int, int);
  static int OnProgress(void* user, std::int64_t down_total, std::int64_t down_now,
                        std::int64_t up_total, std::int64_t up_now);

  std::string Boundary = "---------------------------25725266141011";
  std::string UserAgent = "VLSimUserAgent";
  std::string Url;
  std::string SendFilePath;
  void* Handle = nullptr;  // the libcurl easy handle of the current request
  std::string Scheme;
  std::string Host;
  std::string Path;
  std::uint16_t Port = 0;
  std::string Verb;
  std::string ExtraHeaders;
  CubKeyValuePair_CL* Params = nullptr;
  CubKeyValuePair_CL FilePart;
  std::uint32_t ErrorKindValue = 0;
  std::int32_t SystemError = 0;
  std::string ErrorTextValue;
  std::string CaFile;
  std::int32_t ConnectTimeoutMs = 10000;
  std::int32_t ReceiveTimeoutMs = 10000;
  std::int32_t SendTimeoutMs = 30000;
};
