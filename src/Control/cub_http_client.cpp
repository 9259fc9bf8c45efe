// Stand-in until the transport lands: the parameter list and the text helpers
// work; every request fails as a network that cannot be opened.
#include "Control/cub_http_client.h"

CubHttpClient_CL::CubHttpClient_CL() = default;

// Frees parameters still queued when no request ran after they were added.
CubHttpClient_CL::~CubHttpClient_CL() { CloseHandles(); }

// Walks the Next links with a pointer to pointer, so an empty list and a filled one are handled
// alike and the parameters keep the order in which they were added. A repeated name adds a second
// node.
void CubHttpClient_CL::AddParam(const std::string& name, const std::string& value) {
  auto* node = new CubKeyValuePair_CL;
  node->Name = name;
  // Only the value loses its line breaks; the name is stored as given.
  node->Value = StripNewlines(value);
  CubKeyValuePair_CL** tail = &Params;
  while (*tail) tail = &(*tail)->Next;
  *tail = node;
}

void CubHttpClient_CL::AddIntParam(const std::string& name, std::int32_t value) {
  AddParam(name, std::to_string(value));
}

bool CubHttpClient_CL::RequestText(const std::string& url, bool, std::string* reply) {
  // Must come before Url is set, since Reset clears it.
  Reset();
  Url = url;
  if (reply) reply->clear();
  // Fail also empties the parameter list, so parameters must be added again before the next
  // request.
  Fail(0x200001, 0, "Failed to initialize network(wininet). (0)");
  return false;
}

bool CubHttpClient_CL::RequestFile(const std::string& url, bool, const std::string&) {
  Reset();
  Url = url;
  Fail(0x200001, 0, "Failed to initialize network(wininet). (0)");
  return false;
}

bool CubHttpClient_CL::PostMultipart(const std::string& url, const std::string&,
                                     const std::string&, const std::string&,
                                     const std::string&, std::string* reply) {
  Reset();
  Url = url;
  if (reply) reply->clear();
  Fail(0x200001, 0, "Failed to initialize network(wininet). (0)");
  return false;
}

std::string CubHttpClient_CL::Md5Hex(const std::string&) { return {}; }

std::string CubHttpClient_CL::StripNewlines(const std::string& text) {
  return ReplaceAll(ReplaceAll(ReplaceAll(text, "\r\n", ""), "\r", ""), "\n", "");
}

std::string CubHttpClient_CL::ReplaceAll(const std::string& text, const std::string& pattern,
                                         const std::string& replacement) {
  // An empty pattern matches at every position, so the loop below would never end.
  if (pattern.empty()) return text;
  std::string out = text;
  // Resumes behind the inserted text, so replacing a with aa ends after one pass.
  for (std::size_t at = out.find(pattern); at != std::string::npos;
       at = out.find(pattern, at + replacement.size()))
    out.replace(at, pattern.size(), replacement);
  return out;
}

// Leaves Params alone, because it runs after the caller has filled them for this request.
void CubHttpClient_CL::Reset() {
  Url.clear();
  SendFilePath.clear();
  ErrorKindValue = 0;
  SystemError = 0;
  ErrorTextValue.clear();
}

void CubHttpClient_CL::CloseHandles() {
  while (Params) {
    CubKeyValuePair_CL* next = Params->Next;
    delete Params;
    Params = next;
  }
}

void CubHttpClient_CL::Fail(std::uint32_t kind, std::int32_t code, const std::string& text) {
  ErrorKindValue = kind;
  SystemError = code;
  ErrorTextValue = text;
  CloseHandles();
}
