/*
 * Helpers shared by the settings tests: temporary directories, whole-file reads and writes, raw
 * SQL, and a fixed moment for recovery. Failures are reported through gtest, so a helper can fail
 * the test that calls it.
 */
#include "SettingsTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace sa::test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "sa-settings-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so pattern holds the real path afterwards.
  char* made = ::mkdtemp(pattern.data());
  EXPECT_NE(made, nullptr) << "cannot create a directory from " << pattern;
  path = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload does not throw for file system errors, which suits a destructor.
  std::filesystem::remove_all(path, ignored);
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << "cannot read " << path;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  EXPECT_TRUE(out.good()) << "cannot write " << path;
}

bool FileExists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

std::chrono::system_clock::time_point FixedMoment() {
  using namespace std::chrono;
  return sys_days{year{2024} / January / 2} + hours{3} + minutes{4} + seconds{5};
}

SettingsRecoveryDef FixedClockDef() {
  return {.wallClock = [] { return FixedMoment(); }};
}

// The stamp is FixedMoment() written as date and time, so the two must change together.
std::string FixedDamagedPath(const std::string& path) { return path + ".damaged-20240102-030405"; }

void RunSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  // Not an ASSERT, which would return before the message is freed and the connection closed.
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
  sqlite3_free(message);
  sqlite3_close(db);
}

}  // namespace sa::test
