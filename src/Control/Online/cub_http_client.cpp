// The transport stands on libcurl (blocking easy interface) and OpenSSL's
// MD5. Texts are code page 932 on our side and UTF-8 on the wire.
#include "Control/Online/cub_http_client.h"

#include <curl/curl.h>
#include <unistd.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <ctime>

#include "Control/Files/cub_player_file.h"
#include "kit/kit.h"

namespace {

// libcurl's global set-up, once for the process.
void EnsureCurl() {
  // A static local is initialised once even when several threads arrive together; a failed set-up
  // is not tried again.
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)ready;
}

// Compares the whole name, so a longer host that merely begins with one of these is not local. The
// IPv6 form keeps its brackets because libcurl returns the host that way.
bool IsLoopbackHost(const std::string& host) {
  std::string lower;
  for (char c : host) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower == "127.0.0.1" || lower == "[::1]" || lower == "localhost";
}

// Part headers quote names and file names: a quote or a line end in them
// would end the header early, so they travel as %22, %0D and %0A.
std::string QuotePartName(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '"') out += "%22";
    else if (c == '\r') out += "%0D";
    else if (c == '\n') out += "%0A";
    else out += c;
  }
  return out;
}

std::string CodeText(long long code) { return "(" + std::to_string(code) + ")"; }

// Real time, not the kit's clock: tests run the game on a virtual one.
std::int64_t NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // 12 s and 345678901 ns give 12345. The starting point is arbitrary, so only differences between
  // two readings mean anything.
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

// The state of one request. It lives on Perform's stack and reaches the static callbacks through
// their user pointer. A callback can only tell libcurl to stop, so it leaves the reason here for
// FailTransfer.
struct CubHttpClient_CL::Transfer {
  // Moves from Connect to Send in OnConnected, and to Receive with the first header line.
  Phase phase = Phase::Connect;
  long status = 0;
  bool status_refused = false;
  std::string raw;  // the text reply as it came (UTF-8)
  bool collect_text = false;
  bool text_too_long = false;
  std::FILE* file = nullptr;
  int file_errno = 0;
  std::uint64_t file_limit = 0;  // 0: any size
  std::uint64_t file_bytes = 0;
  bool file_too_long = false;
  // Multipart body: part header, the send file's bytes, the text parts.
  std::string head;
  // How much of the head has been handed out; OnRead is called repeatedly and resumes here.
  std::size_t head_at = 0;
  std::FILE* send_file = nullptr;
  long long file_left = 0;
  bool send_file_failed = false;
  std::string tail;
  std::size_t tail_at = 0;
  // Inactivity watch.
  std::int64_t last_activity = NowMs();
  // The byte counters at the last progress call; a change in either counts as activity.
  long long last_down = 0;
  long long last_up = 0;
  bool timed_out = false;
  std::int32_t receive_ms = 0;
  std::int32_t send_ms = 0;
};

CubHttpClient_CL::CubHttpClient_CL() { EnsureCurl(); }

CubHttpClient_CL::~CubHttpClient_CL() { CloseHandles(); }

// Milliseconds, picked up by the next Perform. The connect limit goes to libcurl, while the other
// two bound the silence that OnProgress allows.
void CubHttpClient_CL::SetTimeouts(std::int32_t connect_ms, std::int32_t receive_ms,
                                   std::int32_t send_ms) {
  ConnectTimeoutMs = connect_ms;
  ReceiveTimeoutMs = receive_ms;
  SendTimeoutMs = send_ms;
}

// Appended at the end, so parameters go out in the order they were added. They serve one request:
// CloseHandles frees the list after success and failure alike, so a retry must add them again.
void CubHttpClient_CL::AddParam(const std::string& name, const std::string& value) {
  auto* node = new CubKeyValuePair_CL;
  node->Name = name;
  node->Value = StripNewlines(value);
  CubKeyValuePair_CL** tail = &Params;
  while (*tail) tail = &(*tail)->Next;
  *tail = node;
}

void CubHttpClient_CL::AddIntParam(const std::string& name, std::int32_t value) {
  AddParam(name, std::to_string(value));
}

// Works on bytes: a space becomes %20 and the byte 0xE3 becomes %e3. The loop variable is unsigned
// so that the shift gives a table index from 0 to 15 for high bytes too.
std::string CubHttpClient_CL::UrlEncode(const std::string& bytes) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 3);
  for (unsigned char c : bytes) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Names go out as they are; only values are converted and encoded. The pairs a, 1 and b, x y give
// a=1&b=x%20y, and an empty list gives an empty text.
std::string CubHttpClient_CL::BuildQuery() const {
  std::string out;
  for (const CubKeyValuePair_CL* node = Params; node; node = node->Next) {
    if (!out.empty()) out += '&';
    out += node->Name;
    out += '=';
    out += UrlEncode(kit::Cp932ToUtf8(node->Value));
  }
  return out;
}

bool CubHttpClient_CL::ParseUrl() {
  if (Url.empty()) {
    Fail(0x100003, 0, "URL is incorrect.");
    return false;
  }
  CURLU* parts = curl_url();
  if (!parts) {
    Fail(0x100003, 0, "Failed to parse URL.");
    return false;
  }
  // Copies a part out and frees libcurl's own string. False means that the URL lacks the part,
  // which is an error for the scheme, host and path but not for the query.
  auto get = [&](CURLUPart part, unsigned flags, std::string* out) {
    char* value = nullptr;
    if (curl_url_get(parts, part, &value, flags) != CURLUE_OK) return false;
    *out = value;
    curl_free(value);
    return true;
  };
  std::string port, query;
  // The flag lets schemes unknown to libcurl through the parser, so they are refused below with
  // the message about the scheme.
  const CURLUcode parsed = curl_url_set(parts, CURLUPART_URL, Url.c_str(), CURLU_NON_SUPPORT_SCHEME);
  bool ok = parsed == CURLUE_OK && get(CURLUPART_SCHEME, 0, &Scheme) &&
            get(CURLUPART_HOST, 0, &Host) && get(CURLUPART_PATH, 0, &Path);
  // Without a port in the URL libcurl supplies the scheme's default; a scheme that has none leaves
  // the text empty.
  if (ok && !get(CURLUPART_PORT, CURLU_DEFAULT_PORT, &port)) port.clear();
  // Path keeps the query with it, so Perform can append it to host and port as one piece.
  if (ok && get(CURLUPART_QUERY, 0, &query)) Path += "?" + query;
  curl_url_cleanup(parts);
  if (!ok || Host.size() > 4095 || Path.size() > 4095) {
    Fail(0x100003, parsed, "Failed to parse URL.");
    return false;
  }
  for (char& c : Scheme) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  // Plain http only on this machine: anything else would carry the account
  // and the tokens in the clear.
  if (Scheme != "https" && !(Scheme == "http" && IsLoopbackHost(Host))) {
    Fail(0x100003, 0, "URL schema is incorrect.");
    return false;
  }
  Port = static_cast<std::uint16_t>(port.empty() ? (Scheme == "https" ? 443 : 80)
                                                 : std::stoi(port));
  return true;
}

// libcurl passes one whole header line per call, and a bare line end closes the head. Returning
// fewer bytes than were given stops the transfer.
std::size_t CubHttpClient_CL::OnHeader(char* data, std::size_t size, std::size_t count,
                                       void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  t->phase = Phase::Receive;
  t->last_activity = NowMs();
  if (bytes == 2 && data[0] == '\r' && data[1] == '\n') {
    // The status line has been taken apart by now; an interim 1xx answer is
    // followed by the real one.
    if (t->status >= 100 && t->status < 200) return bytes;
    // Anything but 200 ends here, before its body is read, so an error page never reaches the text
    // or the file.
    if (t->status != 200) {
      t->status_refused = true;
      return 0;
    }
  } else if (bytes > 9 && std::strncmp(data, "HTTP/", 5) == 0) {
    // In "HTTP/1.1 200 OK" the number after the first space is 200. Each new status line replaces
    // the last, which is how a final answer follows an interim one.
    const char* space = static_cast<const char*>(std::memchr(data, ' ', bytes));
    t->status = space ? std::strtol(space + 1, nullptr, 10) : 0;
  }
  return bytes;
}

std::size_t CubHttpClient_CL::OnWrite(char* data, std::size_t size, std::size_t count,
                                      void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  t->last_activity = NowMs();
  if (t->status != 200) {
    t->status_refused = true;
    return 0;
  }
  if (t->collect_text) {
    // Checked before the append, so the text held never exceeds the limit.
    if (t->raw.size() + bytes > kMaxTextReply) {
      t->text_too_long = true;
      return 0;
    }
    t->raw.append(data, bytes);
    return bytes;
  }
  // Stopped as soon as the body passes the limit, not after all of it came.
  if (t->file && t->file_limit != 0 && t->file_bytes + bytes > t->file_limit) {
    // With a limit of 1000 and 900 bytes received, a piece of 200 stops the transfer and none of
    // it is written. A body of exactly 1000 passes.
    t->file_too_long = true;
    return 0;
  }
  t->file_bytes += bytes;
  if (t->file && std::fwrite(data, 1, bytes, t->file) != bytes) {
    // FailTransfer takes 0 for no error, so a failed write that left errno at 0 is recorded as
    // EIO.
    t->file_errno = errno ? errno : EIO;
    return 0;
  }
  return bytes;
}

// Fills libcurl's buffer from the head, then the file, then the tail, each going on where the last
// call stopped. One call may cross from one source to the next. Returning 0 once all three are
// used up marks the end of the body.
std::size_t CubHttpClient_CL::OnRead(char* data, std::size_t size, std::size_t count,
                                     void* user) {
  auto* t = static_cast<Transfer*>(user);
  std::size_t room = size * count;
  std::size_t given = 0;
  // Copies no more than the buffer has room for; a text already used up adds nothing.
  auto from_text = [&](const std::string& text, std::size_t& at) {
    const std::size_t n = std::min(room - given, text.size() - at);
    std::memcpy(data + given, text.data() + at, n);
    at += n;
    given += n;
  };
  from_text(t->head, t->head_at);
  if (given < room && t->file_left > 0) {
    // The file goes in pieces of at most 4,096 bytes; it is never held whole.
    const std::size_t want = static_cast<std::size_t>(
        std::min<long long>({t->file_left, static_cast<long long>(room - given), 4096}));
    const std::size_t got = std::fread(data + given, 1, want, t->send_file);
    // The request's length was announced from the file's size at the start, so a file that now
    // yields less cannot be made up for and the transfer is aborted.
    if (got != want) {
      t->send_file_failed = true;
      return CURL_READFUNC_ABORT;
    }
    t->file_left -= static_cast<long long>(got);
    given += got;
  }
  // The text parts wait until the last byte of the file has gone.
  if (given < room && t->file_left == 0) from_text(t->tail, t->tail_at);
  return given;
}

// libcurl calls this when the connection stands and before the request goes out. The activity
// clock restarts here, so time spent connecting does not count as silence.
int CubHttpClient_CL::OnConnected(void* user, char*, char*, int, int) {
  auto* t = static_cast<Transfer*>(user);
  t->phase = Phase::Send;
  t->last_activity = NowMs();
  return CURL_PREREQFUNC_OK;
}

// OnProgress is declared with std::int64_t where libcurl passes curl_off_t; the two must be of one
// size for the call to fit.
static_assert(sizeof(curl_off_t) == sizeof(std::int64_t));

// libcurl calls this regularly even while nothing moves, which is what lets a silent connection be
// noticed. A result other than 0 aborts the transfer.
int CubHttpClient_CL::OnProgress(void* user, std::int64_t, std::int64_t down_now,
                                 std::int64_t up_total, std::int64_t up_now) {
  auto* t = static_cast<Transfer*>(user);
  const std::int64_t now = NowMs();
  // The limits bound silence, not total time: with a limit of 10000 ms, a reply bringing some
  // bytes every 9 seconds goes on for as long as it needs.
  if (down_now != t->last_down || up_now != t->last_up) {
    t->last_down = down_now;
    t->last_up = up_now;
    t->last_activity = now;
    return 0;
  }
  if (t->phase == Phase::Connect) return 0;  // the connect limit is libcurl's own
  // The send limit holds only while part of the body is still to go. Once it is all out, or when
  // there is none, the wait for the answer falls under the receive limit.
  const bool sending = t->phase == Phase::Send && up_total > 0 && up_now < up_total;
  if (now - t->last_activity > (sending ? t->send_ms : t->receive_ms)) {
    t->timed_out = true;
    return 1;
  }
  return 0;
}

// Reasons left by the callbacks come first, because libcurl reports those stops with a general
// code of its own. Without such a reason, as after a timeout, the phase reached decides which step
// is named.
void CubHttpClient_CL::FailTransfer(int code, const Transfer& t) {
  if (t.status_refused) {
    Fail(0x400001, static_cast<std::int32_t>(t.status),
         "HTTP status code error. " + CodeText(t.status));
  } else if (t.text_too_long) {
    Fail(0x400002, code, "Failed to get HTTP response. " + CodeText(code));
  } else if (t.file_too_long) {
    Fail(0x400002, code, "Failed to get HTTP response. The received file is too large.");
  } else if (t.file_errno) {
    Fail(0x100001, t.file_errno, "Failed to write received file. " + CodeText(t.file_errno));
  } else if (t.send_file_failed) {
    Fail(0x200004, code, "Failed to send HTTP request body. " + CodeText(code));
  } else if (t.phase == Phase::Connect) {
    Fail(0x200002, code, "Failed to connect HTTP. " + CodeText(code));
  } else if (t.phase == Phase::Send || t.status == 0) {
    // Waiting for the answer's head is part of sending the request.
    Fail(0x200004, code, "Failed to send HTTP request. " + CodeText(code));
  } else {
    Fail(0x400002, code, "Failed to get HTTP response. " + CodeText(code));
  }
}

// Runs one request and blocks until it ends. ParseUrl must have filled the URL parts before. The
// reply goes to text if that is given, else to file. Failures pass through Fail, which has closed
// the handle already; after success the handle stays open and the caller closes it.
bool CubHttpClient_CL::Perform(bool get, bool multipart, std::string* text, std::FILE* file) {
  // A game that is quitting asks nothing more of the service.
  if (kit::WindowClosing()) {
    Fail(0x200002, 0, "Failed to connect HTTP. The game is closing.");
    return false;
  }
  CURL* curl = curl_easy_init();
  if (!curl) {
    Fail(0x200001, 0, "Failed to initialize network(wininet). (0)");
    return false;
  }
  // Stored at once, so every Fail below frees it through CloseHandles.
  Handle = curl;
  Transfer t;
  t.collect_text = text != nullptr;
  t.file = file;
  t.file_limit = file ? FileLimit : 0;
  t.receive_ms = ReceiveTimeoutMs;
  t.send_ms = SendTimeoutMs;

  std::string host_part = Host;
  std::string target = Scheme + "://" + host_part + ":" + std::to_string(Port) + Path;
  std::string body;
  curl_slist* headers = nullptr;
  if (multipart) {
    Verb = "POST";
    headers = curl_slist_append(headers, ("Content-Type: multipart/form-data; boundary=" +
                                          Boundary).c_str());
  } else if (get) {
    Verb = "GET";
    ExtraHeaders.clear();
    const std::string query = BuildQuery();
    if (!query.empty()) target += "?" + query;
  } else {
    Verb = "POST";
    ExtraHeaders = "Content-Type: application/x-www-form-urlencoded";
    headers = curl_slist_append(headers, ExtraHeaders.c_str());
    body = BuildQuery();
  }
  // No "Expect: 100-continue": the body goes at once, as the service expects.
  headers = curl_slist_append(headers, "Expect:");

  curl_easy_setopt(curl, CURLOPT_URL, target.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect is not followed: it arrives as its own 3xx status, which OnHeader refuses.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // Requests to this machine go direct, even when the environment names a proxy.
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "127.0.0.1,::1,localhost");
  curl_easy_setopt(curl, CURLOPT_USERAGENT, UserAgent.c_str());
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(ConnectTimeoutMs));
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  // With no file named, libcurl's default certificates stay in use.
  if (!CaFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, CaFile.c_str());
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &CubHttpClient_CL::OnHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CubHttpClient_CL::OnWrite);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, &CubHttpClient_CL::OnConnected);
  curl_easy_setopt(curl, CURLOPT_PREREQDATA, &t);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CubHttpClient_CL::OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  // libcurl leaves the progress callback uncalled unless this is 0, and the inactivity watch would
  // then never run.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  if (multipart) {
    t.head = FilePart.PartText;
    t.send_file = CubPlayerFile_CL::OpenPlainStream(SendFilePath, "rb");
    if (t.send_file) {
      std::fseek(t.send_file, 0, SEEK_END);
      // The length is measured by seeking to the end, since the total must be known before the
      // first byte is sent.
      t.file_left = std::ftell(t.send_file);
      std::fseek(t.send_file, 0, SEEK_SET);
    }
    long long params_length = 0;
    bool first = true;
    // All text parts are built before the transfer so that their length can be announced. A last
    // node with neither name nor value is the one PostMultipart appended, and it becomes the
    // closing boundary.
    for (CubKeyValuePair_CL* node = Params; node; node = node->Next) {
      std::string part;
      if (node->Name.empty() && node->Value.empty() && !node->Next) {
        if (first) part += "\r\n";  // the file's bytes still want their line end
        part += "--" + Boundary + "--\r\n";
      } else {
        // Ends the line of the file's bytes, which stand directly before the first text part.
        if (first) part += "\r\n";
        part += "--" + Boundary + "\r\n";
        part += "Content-Disposition: form-data; name=\"" + QuotePartName(node->Name) + "\"\r\n";
        part += "\r\n";
        if (!node->Value.empty()) part += node->Value + "\r\n";
      }
      first = false;
      // Converted before it is measured: the length must count the UTF-8 bytes sent, not those of
      // code page 932.
      node->PartText = kit::Cp932ToUtf8(part);
      node->PartLength = static_cast<std::int32_t>(node->PartText.size());
      params_length += node->PartLength;
      t.tail += node->PartText;
    }
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &CubHttpClient_CL::OnRead);
    curl_easy_setopt(curl, CURLOPT_READDATA, &t);
    // Must equal what OnRead will deliver: a head of 200, a file of 5000 and text parts of 300
    // announce 5500.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(FilePart.PartLength + t.file_left + params_length));
  } else if (get) {
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  } else {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    // libcurl keeps only the pointer, so body has to live until the transfer is over.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
  }

  const CURLcode rc = curl_easy_perform(curl);
  if (t.send_file) std::fclose(t.send_file);
  // Not before the transfer ends, because libcurl does not copy the header list.
  curl_slist_free_all(headers);
  if (rc != CURLE_OK || t.timed_out) {
    // A stop by OnProgress comes back as an abort by callback, so the timeout code is put in its
    // place.
    FailTransfer(t.timed_out ? CURLE_OPERATION_TIMEDOUT : rc, t);
    return false;
  }
  long status = 0;
  if (curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK || status == 0) {
    Fail(0x200001, 0, "Failed to get HTTP status code.");
    return false;
  }
  if (status != 200) {
    t.status = status;
    t.status_refused = true;
    FailTransfer(0, t);
    return false;
  }
  // Decoded whole, so a character split between two pieces comes out whole.
  if (text) *text = kit::Utf8ToCp932(t.raw);
  return true;
}

// Parameters must be added before the call, and they are gone after it. The reply is emptied first
// and filled only on success, so a failed request leaves it empty.
bool CubHttpClient_CL::RequestText(const std::string& url, bool get, std::string* reply) {
  Reset();
  Url = url;
  if (reply) reply->clear();
  std::string text;
  if (!ParseUrl() || !Perform(get, false, &text, nullptr)) {
    CloseHandles();
    return false;
  }
  CloseHandles();
  if (reply) *reply = std::move(text);
  return true;
}

// A max_bytes of 0 sets no limit.
bool CubHttpClient_CL::RequestFile(const std::string& url, bool get, const std::string& path,
                                   std::uint64_t max_bytes) {
  Reset();
  Url = url;
  FileLimit = max_bytes;
  if (!ParseUrl()) {
    CloseHandles();
    return false;
  }
  // Received beside the target and renamed into place only when the whole
  // 200 reply is in: a failed request leaves the old file as it was.
  const std::string temp = path + ".part";
  const int fd = CubPlayerFile_CL::CreateTemporary(temp, 0666);
  std::FILE* file = fd < 0 ? nullptr : ::fdopen(fd, "wb");
  if (!file) {
    // Saved first, since close and remove may change errno.
    const int code = errno;
    if (fd >= 0) {
      ::close(fd);
      std::remove(temp.c_str());
    }
    Fail(0x100001, code, "Failed to create received file. " + CodeText(code));
    return false;
  }
  const bool ok = Perform(get, false, nullptr, file);
  // fclose writes out what is still buffered, so a full disk may show only here. It also has to
  // come before the rename, or the target could appear incomplete.
  const bool closed = std::fclose(file) == 0;
  if (ok && (!closed || std::rename(temp.c_str(), path.c_str()) != 0)) {
    const int code = errno ? errno : EIO;
    std::remove(temp.c_str());
    Fail(0x100001, code, "Failed to write received file. " + CodeText(code));
    return false;
  }
  // Perform has recorded the error already; only the partial file is left to remove.
  if (!ok) std::remove(temp.c_str());
  CloseHandles();
  return ok;
}

bool CubHttpClient_CL::PostMultipart(const std::string& url, const std::string& send_file_path,
                                     const std::string& field_name, const std::string& file_name,
                                     const std::string& content_type, std::string* reply) {
  // The empty node stands for the closing boundary and must be last, so all parameters have to be
  // added before this call. Reset below leaves the list alone.
  auto* closing = new CubKeyValuePair_CL;
  CubKeyValuePair_CL** tail = &Params;
  while (*tail) tail = &(*tail)->Next;
  *tail = closing;
  Reset();
  Url = url;
  if (reply) reply->clear();
  if (!ParseUrl()) {
    CloseHandles();
    return false;
  }
  SendFilePath = send_file_path;
  Verb = "POST";
  // Only a plain file is sent: a pipe would hold the game, and its length is unknown.
  if (std::FILE* probe = CubPlayerFile_CL::OpenPlainStream(send_file_path, "rb")) {
    std::fclose(probe);
  } else {
    Fail(0x100001, errno, "Failed to open send file. (" + send_file_path + ")");
    return false;
  }
  const std::string head = "--" + Boundary + "\r\n" +
                           "Content-Disposition: form-data; name=\"" + QuotePartName(field_name) +
                           "\"; filename=\"" + QuotePartName(file_name) + "\"\r\n" +
                           "Content-Type: " + content_type + "\r\n\r\n";
  // Perform sends this text ahead of the file. It ends in an empty line, after which the file's
  // bytes begin.
  FilePart.PartText = kit::Cp932ToUtf8(head);
  FilePart.PartLength = static_cast<std::int32_t>(FilePart.PartText.size());
  std::string text;
  if (!Perform(false, true, &text, nullptr)) {
    CloseHandles();
    return false;
  }
  CloseHandles();
  if (reply) *reply = std::move(text);
  return true;
}

// Hashes the bytes as given, without converting the text, and returns 32 lower-case hex digits. On
// failure the result is empty and the error is set; the parameters added so far are dropped too,
// because Fail closes everything.
std::string CubHttpClient_CL::Md5Hex(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  auto fail = [&](const char* what) {
    // Fetched before the context is freed and Fail runs, so it belongs to the step that failed.
    const auto code = static_cast<std::int32_t>(ERR_get_error());
    if (context) EVP_MD_CTX_free(context);
    Fail(0x100004, code, std::string(what) + " failed. " + CodeText(code));
    return std::string();
  };
  if (!context || EVP_DigestInit_ex(context, EVP_md5(), nullptr) != 1)
    return fail("CryptAcquireContext");
  if (EVP_DigestUpdate(context, text.data(), text.size()) != 1) return fail("CryptHashData");
  if (EVP_DigestFinal_ex(context, digest, &length) != 1 || length != 16)
    return fail("CryptGetHashParam");
  EVP_MD_CTX_free(context);
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    // High half first, so the byte 0x0a gives "0a" and keeps its leading zero.
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

std::string CubHttpClient_CL::StripNewlines(const std::string& text) {
  return ReplaceAll(ReplaceAll(ReplaceAll(text, "\r\n", ""), "\r", ""), "\n", "");
}

std::string CubHttpClient_CL::ReplaceAll(const std::string& text, const std::string& pattern,
                                         const std::string& replacement) {
  // An empty pattern would be found at every position and the loop would not end.
  if (pattern.empty()) return text;
  std::string out = text;
  // The search goes on behind the inserted text, so a replacement containing the pattern is not
  // replaced again: a to aa turns "aba" into "aabaa".
  for (std::size_t at = out.find(pattern); at != std::string::npos;
       at = out.find(pattern, at + replacement.size()))
    out.replace(at, pattern.size(), replacement);
  return out;
}

// Clears the last request and its error but keeps the parameters, the time limits and the file
// limit. The handle is only forgotten, not freed, so CloseHandles must have run before, as each
// request method sees to on its way out.
void CubHttpClient_CL::Reset() {
  Handle = nullptr;
  Url.clear();
  SendFilePath.clear();
  Scheme.clear();
  Host.clear();
  Path.clear();
  Port = 0;
  Verb.clear();
  ExtraHeaders.clear();
  ErrorKindValue = 0;
  SystemError = 0;
  ErrorTextValue.clear();
}

// May be called repeatedly: a second call finds no handle and an empty list. The recorded error is
// not touched, so it can still be read afterwards.
void CubHttpClient_CL::CloseHandles() {
  if (Handle) {
    curl_easy_cleanup(static_cast<CURL*>(Handle));
    Handle = nullptr;
  }
  while (Params) {
    CubKeyValuePair_CL* next = Params->Next;
    delete Params;
    Params = next;
  }
}

// Records the error that stays readable until the next Reset. Since it also frees the handle and
// the parameters, nothing may use either after a failure.
void CubHttpClient_CL::Fail(std::uint32_t kind, std::int32_t code, const std::string& text) {
  CloseHandles();
  ErrorKindValue = kind;
  SystemError = code;
  ErrorTextValue = text;
}
