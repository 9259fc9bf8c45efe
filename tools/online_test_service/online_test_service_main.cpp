// Runs the stand-in service by hand:
//   online_test_service PHRASE [--port N] [--https CERT_PEM] [--version N] [--message TEXT]
// It prints the address of its update information and serves on 127.0.0.1
// until it is ended. Accounts live in memory only.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "online_test_service.h"

int main(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
    std::fprintf(stderr,
                 "usage: %s PHRASE [--port N] [--https CERT_PEM] [--version N] [--message TEXT]\n"
                 "Serves the online replay service on 127.0.0.1 (port 0: any free one).\n",
                 argv[0]);
    return 2;
  }
  OnlineTestService service(argv[1]);
  std::string cert;
  int version = 105;
  int port = 0;
  std::string message;
  for (int i = 2; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--https") == 0) cert = argv[i + 1];
    else if (std::strcmp(argv[i], "--port") == 0) port = std::atoi(argv[i + 1]);
    else if (std::strcmp(argv[i], "--version") == 0) version = std::atoi(argv[i + 1]);
    else if (std::strcmp(argv[i], "--message") == 0) message = argv[i + 1];
  }
  if (port < 0 || port > 65535 ||
      service.Start(!cert.empty(), cert, static_cast<std::uint16_t>(port)) == 0) {
    std::fprintf(stderr, "cannot start the service\n");
    return 1;
  }
  service.SetInfo(version, message);
  std::printf("%svlsim_latest_info.txt\n", service.BaseUrl().c_str());
  std::fflush(stdout);
  for (;;) pause();
}
