#include "platform/base/Json.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <vector>

namespace sa {
namespace {

// Counts nesting outside strings before the parser sees the text, so a deep file is refused
// without recursing into it.
int MaxNesting(std::string_view text) {
  // For [[1],{}] depth runs 1, 2, 1, 2, 1, 0 and the result is 2. Stray closers can take it below
  // zero, but the parser stops at the first of those anyway.
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string
      // and brackets behind it stay uncounted.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"')
      inString = true;
    else if (c == '[' || c == '{')
      deepest = std::max(deepest, ++depth);
    else if (c == ']' || c == '}')
      --depth;
  }
  return deepest;
}

}  // namespace

Result<Json> ParseJson(std::string_view text, std::string_view origin, const JsonLimits& limits) {
  if (text.size() > limits.maxBytes) {
    return Error{std::string(origin) + ": file is larger than " + std::to_string(limits.maxBytes) + " bytes"};
  }
  if (MaxNesting(text) > limits.maxDepth) {
    return Error{std::string(origin) + ": nesting is deeper than " + std::to_string(limits.maxDepth) +
                 " levels"};
  }
  // NOTE: the parser keeps the last of two equal keys without a word; content with a key twice
  // is a designer's slip that would silently drop a value, so the callback refuses it.
  std::vector<std::set<std::string>> keysByObject;
  std::string duplicate;
  const Json::parser_callback_t noteKeys = [&](int, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::object_start) {
      keysByObject.emplace_back();
    } else if (event == Json::parse_event_t::object_end) {
      if (!keysByObject.empty()) keysByObject.pop_back();
    } else if (event == Json::parse_event_t::key && !keysByObject.empty() && parsed.is_string()) {
      if (!keysByObject.back().insert(parsed.get<std::string>()).second && duplicate.empty())
        duplicate = parsed.get<std::string>();
    }
    return true;
  };
  Json parsed;
  try {
    parsed = Json::parse(text.begin(), text.end(), noteKeys);
  } catch (const Json::parse_error& error) {
    return Error{std::string(origin) + ": invalid JSON: " + error.what()};
  } catch (const Json::exception& error) {
    // Numbers beyond a double's range ("1e999") end up here, not as parse errors.
    return Error{std::string(origin) + ": invalid JSON: " + error.what()};
  }
  if (!duplicate.empty()) return Error{std::string(origin) + ": the key \"" + duplicate + "\" appears twice"};
  return parsed;
}

Result<Json> LoadJsonFile(const std::string& path, const JsonLimits& limits) {
  // Only regular files are read: a FIFO would block the open and the read for ever, and a
  // directory or a device has no text. O_NONBLOCK lets the open of a FIFO return so it can be told.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return Error{path + ": cannot open file"};
    return Error{path + ": cannot open file (" + std::strerror(errno) + ")"};
  }
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};
  struct stat status {};
  if (::fstat(fd, &status) != 0) return Error{path + ": cannot open file (" + std::strerror(errno) + ")"};
  if (S_ISDIR(status.st_mode)) return Error{path + ": is a folder, not a file"};
  if (!S_ISREG(status.st_mode)) return Error{path + ": is not a regular file"};
  const auto size = static_cast<std::size_t>(status.st_size);
  if (size > limits.maxBytes) {
    return Error{path + ": file is larger than " + std::to_string(limits.maxBytes) + " bytes"};
  }
  std::string text(size, '\0');
  std::size_t got = 0;
  while (got < size) {
    const ssize_t read = ::read(fd, text.data() + got, size - got);
    if (read < 0 && errno == EINTR) continue;
    if (read < 0) return Error{path + ": cannot read file (" + std::strerror(errno) + ")"};
    if (read == 0) break;  // shrank while being read: parse what is there
    got += static_cast<std::size_t>(read);
  }
  text.resize(got);
  return ParseJson(text, path, limits);
}

}  // namespace sa
