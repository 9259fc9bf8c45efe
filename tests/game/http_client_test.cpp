// The online service's transport against the in-process stand-in service:
// bytes on the wire, failures and their kinds, files, replies, digests.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "Control/Online/cub_http_client.h"
#include "tests/harness/harness.h"
#include "tools/online_test_service/online_test_service.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

using Fault = OnlineTestService::Fault;
using FaultKind = OnlineTestService::FaultKind;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Real time: the transport's limits are measured on it.
std::int64_t MonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(service.Start(), 0);
    base = service.BaseUrl();
    client.SetTimeouts(2000, 2000, 2000);
  }
  const OnlineTestService::Request& Last() {
    log = service.Requests();
    return log.back();
  }
  OnlineTestService service{"test-phrase-22-chars!!"};
  CubHttpClient_CL client;
  std::string base;
  std::vector<OnlineTestService::Request> log;
  harness::TempGameDir dir{false};
};

TEST_F(HttpClientTest, FormBodyAndQueryTravelByteForByte) {
  service.SetFault("echo", Fault{FaultKind::Reply, "OK\n", 0, 0});
  client.AddParam("user[name]", "Abc");
  client.AddIntParam("user[id]", 12);
  client.AddIntParam("user[game_version]", 105);
  client.AddIntParam("user[replay_version]", 104);
  client.AddIntParam("user[replay_require_version]", 105);
  std::string reply;
  ASSERT_TRUE(client.RequestText(base + "echo", false, &reply));
  EXPECT_EQ(reply, "OK\n");
  EXPECT_EQ(Last().method, "POST");
  EXPECT_EQ(Last().body,
            "user[name]=Abc&user[id]=12&user[game_version]=105&user[replay_version]=104&"
            "user[replay_require_version]=105");
  EXPECT_NE(Last().raw.find("\r\nContent-Type: application/x-www-form-urlencoded\r\n"),
            std::string::npos);
  EXPECT_NE(Last().raw.find("\r\nUser-Agent: VLSimUserAgent\r\n"), std::string::npos);

  // The list served that one request: a GET without parameters has no "?".
  ASSERT_TRUE(client.RequestText(base + "echo", true, &reply));
  EXPECT_EQ(Last().target, "/echo");

  // CR LF removed, names unescaped, blanks as %20, Japanese as lower-case
  // UTF-8 escapes, long values unbounded.
  const std::string long_value(5000, 'x');
  client.AddParam("user[name]", "a b&c\r\n");
  client.AddParam("tag", "日本");
  client.AddParam("long", long_value);
  ASSERT_TRUE(client.RequestText(base + "echo", true, &reply));
  EXPECT_EQ(Last().target, "/echo?user[name]=a%20b%26c&tag=%e6%97%a5%e6%9c%ac&long=" + long_value);
}

TEST_F(HttpClientTest, MultipartBodyIsExact) {
  service.SetFault("up", Fault{FaultKind::Reply, "OK\n", 0, 0});
  const std::string file = dir.path() + "/config.dat";
  const std::string bytes = std::string("Screen:1\r\n\0\xff", 12);
  WriteAll(file, bytes);
  const std::string b = "---------------------------25725266141011";
  client.AddParam("user[name]", "Abc");
  client.AddIntParam("user[id]", 12);
  std::string reply;
  ASSERT_TRUE(client.PostMultipart(base + "up", file, "configfile", "config.dat",
                                   "application/octet-stream", &reply));
  EXPECT_EQ(reply, "OK\n");
  const std::string expected =
      "--" + b + "\r\nContent-Disposition: form-data; name=\"configfile\"; filename=\"config.dat\"\r\n"
      "Content-Type: application/octet-stream\r\n\r\n" + bytes +
      "\r\n--" + b + "\r\nContent-Disposition: form-data; name=\"user[name]\"\r\n\r\nAbc\r\n"
      "--" + b + "\r\nContent-Disposition: form-data; name=\"user[id]\"\r\n\r\n12\r\n"
      "--" + b + "--\r\n";
  EXPECT_EQ(Last().body, expected);
  EXPECT_EQ(Last().body.size(), 413 + bytes.size());
  EXPECT_NE(Last().raw.find("Content-Type: multipart/form-data; boundary=" + b + "\r\n"),
            std::string::npos);

  // An empty last value meets the closing line at once; quotes and line ends
  // in names cannot leave the header.
  client.AddParam("a", "1");
  client.AddParam("last", "");
  ASSERT_TRUE(client.PostMultipart(base + "up", file, "f\"x", "a\"b\r\n.dat", "text/plain", &reply));
  EXPECT_NE(Last().body.find("name=\"f%22x\"; filename=\"a%22b%0D%0A.dat\"\r\n"), std::string::npos);
  const std::string tail = "name=\"last\"\r\n\r\n--" + b + "--\r\n";
  const std::string body = Last().body;  // each Last() reads the log afresh
  ASSERT_GE(body.size(), tail.size());
  EXPECT_EQ(body.substr(body.size() - tail.size()), tail);

  // A missing file fails before anything is sent; the list is emptied.
  const std::size_t before = service.Requests().size();
  client.AddParam("a", "1");
  EXPECT_FALSE(client.PostMultipart(base + "up", dir.path() + "/none", "f", "n", "t", &reply));
  EXPECT_EQ(client.ErrorKind(), 0x100001u);
  EXPECT_EQ(client.ErrorText(), "Failed to open send file. (" + dir.path() + "/none)");
  EXPECT_EQ(service.Requests().size(), before);
  ASSERT_TRUE(client.RequestText(base + "up", true, &reply));
  EXPECT_EQ(Last().target, "/up");
}

int ClosedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof(address);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  close(fd);
  return ntohs(address.sin_port);
}

TEST_F(HttpClientTest, FailuresCarryTheirKindAndText) {
  client.SetTimeouts(2000, 300, 300);
  service.SetFault("moved-away", Fault{FaultKind::Redirect, "", 0, 0});
  service.SetFault("broken", Fault{FaultKind::Status500, "", 0, 0});
  service.SetFault("stall", Fault{FaultKind::Stall, "", 1500, 0});
  service.SetFault("stall-body", Fault{FaultKind::StallBody, "OK\n", 1500, 0});
  service.SetFault("drop", Fault{FaultKind::Drop, "", 0, 0});
  struct Case {
    std::string url;
    std::uint32_t kind;  // exact kind, or 0 for "a network failure"
    std::string text;    // exact text, or empty
  };
  const std::string closed = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/";
  const Case cases[] = {
      {base + "moved-away", 0x400001, "HTTP status code error. (302)"},
      {base + "broken", 0x400001, "HTTP status code error. (500)"},
      {"", 0x100003, "URL is incorrect."},
      {"ftp://127.0.0.1/file", 0x100003, "URL schema is incorrect."},
      {"http://example.com/users/auth", 0x100003, "URL schema is incorrect."},
      {"http://10.0.0.1:" + std::to_string(ClosedPort()) + "/", 0x100003,
       "URL schema is incorrect."},
      {closed, 0x200002, "Failed to connect HTTP. (7)"},
      {base + "stall", 0x200004, "Failed to send HTTP request. (28)"},
      {base + "stall-body", 0x400002, "Failed to get HTTP response. (28)"},
      {base + "drop", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    client.AddParam("x", "1");
    std::string reply = "old";
    EXPECT_FALSE(client.RequestText(c.url, true, &reply));
    EXPECT_EQ(reply, "");
    if (c.kind) {
      EXPECT_EQ(client.ErrorKind(), c.kind);
    } else {
      EXPECT_NE(client.ErrorKind() & 0x600000, 0u);  // a network failure, whatever its step
    }
    if (!c.text.empty()) {
      EXPECT_EQ(client.ErrorText(), c.text);
    }
  }
  // Nothing followed the redirection; nothing went to another host.
  for (const auto& request : service.Requests()) {
    EXPECT_NE(request.path, "moved");
    EXPECT_EQ(request.target.find("?x=1&x=1"), std::string::npos);  // lists emptied each time
  }
}

// A body the service stops reading holds the upload until the send limit,
// not the shorter receive limit, and fails as a send.
TEST_F(HttpClientTest, AStalledUploadEndsAtTheSendLimit) {
  // The service would read again only after 8 s: past the limit asked here.
  service.SetFault("users/backup_config", Fault{FaultKind::StallRead, "", 8000, 0});
  const std::string file = dir.path() + "/config.dat";
  WriteAll(file, std::string(16 << 20, 'c'));  // more than the socket buffers hold
  client.SetTimeouts(2000, 100, 1200);
  client.AddParam("user[name]", "Abc");
  std::string reply = "old";
  const std::int64_t start = MonotonicMs();
  EXPECT_FALSE(client.PostMultipart(base + "users/backup_config", file, "configfile",
                                    "config.dat", "application/octet-stream", &reply));
  const std::int64_t waited = MonotonicMs() - start;
  EXPECT_EQ(client.ErrorKind(), 0x200004u);
  EXPECT_EQ(client.ErrorText(), "Failed to send HTTP request. (28)");
  EXPECT_EQ(reply, "");
  EXPECT_GE(waited, 1200);
  EXPECT_LT(waited, 6000);
  log = service.Requests();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].path, "users/backup_config");
}

TEST_F(HttpClientTest, ReceivedFileReplacesTheTargetOnlyAfterAWholeAnswer) {
  const std::string target = dir.path() + "/7.dat";
  WriteAll(target, "old bytes");
  service.SetFault("refused", Fault{FaultKind::Status500, "", 0, 0});
  service.SetFault("cut", Fault{FaultKind::StallBody, "partial", 1500, 0});
  service.SetFault("good", Fault{FaultKind::Chunked, std::string(9000, '\x01') + "end", 0, 4000});
  client.SetTimeouts(2000, 300, 300);
  EXPECT_FALSE(client.RequestFile(base + "refused", true, target));
  EXPECT_EQ(client.ErrorKind(), 0x400001u);
  EXPECT_FALSE(client.RequestFile(base + "cut", true, target));
  EXPECT_EQ(ReadAll(target), "old bytes");
  EXPECT_TRUE(client.RequestFile(base + "good", true, target));
  EXPECT_EQ(ReadAll(target), std::string(9000, '\x01') + "end");
  struct stat info {};
  EXPECT_NE(stat((target + ".part").c_str(), &info), 0);
  // A link planted where the received bytes first go is never written through.
  const std::string victim = dir.path() + "/victim.txt";
  WriteAll(victim, "not the service's");
  ASSERT_EQ(symlink(victim.c_str(), (target + ".part").c_str()), 0);
  EXPECT_TRUE(client.RequestFile(base + "good", true, target));
  EXPECT_EQ(ReadAll(victim), "not the service's");
  EXPECT_EQ(ReadAll(target), std::string(9000, '\x01') + "end");
  EXPECT_NE(lstat((target + ".part").c_str(), &info), 0);
  // A target that cannot be made fails instead of succeeding.
  EXPECT_FALSE(client.RequestFile(base + "good", true, dir.path() + "/no/such/dir/1.dat"));
  EXPECT_EQ(client.ErrorKind() & 0x100000, 0x100000u);
}

TEST_F(HttpClientTest, AReceivedFileOverItsLimitStopsAsSoonAsItPassesIt) {
  // The service sends 7 bytes, then holds the answer open until the client
  // hangs up, past the client's own limits: only a client that stops on the
  // first bytes over a limit of 3 ends with the file too large, however slow
  // the machine.
  const std::string target = dir.path() + "/8.dat";
  WriteAll(target, "old bytes");
  client.SetTimeouts(20000, 20000, 20000);
  service.SetFault("big", Fault{FaultKind::StallBody, "partial", 60000, 0});
  EXPECT_FALSE(client.RequestFile(base + "big", true, target, 3));
  EXPECT_EQ(client.ErrorText(), "Failed to get HTTP response. The received file is too large.");
  EXPECT_EQ(client.ErrorKind(), 0x400002u);
  EXPECT_EQ(ReadAll(target), "old bytes");
  struct stat info {};
  EXPECT_NE(stat((target + ".part").c_str(), &info), 0);
  // At the limit exactly, the file is taken.
  service.SetFault("fits", Fault{FaultKind::Chunked, "0123456789", 0, 4});
  EXPECT_TRUE(client.RequestFile(base + "fits", true, target, 10));
  EXPECT_EQ(ReadAll(target), "0123456789");
}

TEST_F(HttpClientTest, TextRepliesDecodeWholeAndStayBounded) {
  // "日" (three UTF-8 bytes) across byte 4,096, sent in pieces that cut it.
  const std::string utf8_day = "\xe6\x97\xa5";
  std::string body(4095, 'a');
  body += utf8_day + "b\xf0\x9f\x98\x80" + "c";  // and a character code page 932 lacks
  service.SetFault("long", Fault{FaultKind::Chunked, body, 0, 4096});
  std::string reply;
  ASSERT_TRUE(client.RequestText(base + "long", true, &reply));
  EXPECT_EQ(reply, std::string(4095, 'a') + "日b?c");

  service.SetFault("huge", Fault{FaultKind::Chunked, std::string((1 << 20) + 1, 'z'), 0, 65536});
  EXPECT_FALSE(client.RequestText(base + "huge", true, &reply));
  EXPECT_EQ(client.ErrorKind(), 0x400002u);
  EXPECT_EQ(reply, "");
}

TEST_F(HttpClientTest, HttpsTrustsOnlyTheConfiguredAuthority) {
  OnlineTestService secure{"p"};
  const std::string cert = dir.path() + "/ca.pem";
  ASSERT_NE(secure.Start(true, cert), 0);
  std::string reply;
  EXPECT_FALSE(client.RequestText(secure.BaseUrl() + "vlsim_latest_info.txt", true, &reply));
  EXPECT_EQ(client.ErrorKind(), 0x200002u);
  client.SetCaFile(cert);
  ASSERT_TRUE(client.RequestText(secure.BaseUrl() + "vlsim_latest_info.txt", true, &reply));
  EXPECT_EQ(reply.substr(0, 12), "url:https://");
  EXPECT_EQ(secure.Requests().size(), 1u);  // the refused handshake sent no request
}

TEST(HttpClientDigest, Md5HexAndNewlines) {
  CubHttpClient_CL client;
  const std::pair<std::string, std::string> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {std::string(3000, 'a'), OnlineTestService::Md5Hex(std::string(3000, 'a'))},
  };
  for (const auto& [text, digest] : cases) EXPECT_EQ(client.Md5Hex(text), digest);
  EXPECT_EQ(client.ErrorKind(), 0u);
  EXPECT_EQ(CubHttpClient_CL::StripNewlines("a\r\nb\rc\nd"), "abcd");
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
