#include "platform/settings/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "platform/base/Assert.h"
#include "platform/settings/SettingsFiles.h"
#include "platform/settings/SettingsRecovery.h"

namespace sa {
namespace {

// "SArc": tells our files from any other SQLite file that happens to sit at the path.
constexpr int ApplicationId = 0x53417263;
// Version 2 adds the check row; version 1 files are read and become version 2 at their next save.
constexpr int SchemaVersion = 2;

// The table as SQLite keeps its text in the schema; the text read back must match it exactly.
constexpr const char* SettingsTableSql =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL CHECK(kind IN (1, 2, 3)),"
    " int_value INTEGER, real_value REAL, text_value TEXT)";

// The row holding the check of every other row; no key the game writes starts with a control byte.
constexpr std::string_view CheckKey =
    "\x01"
    "check";

// How long a save or a read waits for another process's write transaction to end.
constexpr int BusyTimeoutMs = 250;

// A 64-bit FNV-1a over every value in key order, so a flipped bit in any stored byte (key, kind
// or value) is found at the next start instead of being read as progress.
std::string CheckOf(const SettingsCache& cache) {
  std::vector<std::pair<const std::string*, const SettingsValue*>> entries;
  cache.ForEach(
      [&](const std::string& key, const SettingsValue& value) { entries.emplace_back(&key, &value); });
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return *a.first < *b.first; });
  std::uint64_t hash = 14695981039346656037ull;
  auto mix = [&](const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  };
  for (const auto& [key, value] : entries) {
    const std::uint64_t keySize = key->size();
    mix(&keySize, sizeof keySize);
    mix(key->data(), key->size());
    const int kind = static_cast<int>(value->kind);
    mix(&kind, sizeof kind);
    switch (value->kind) {
      case SettingsKind::Int:
        mix(&value->intValue, sizeof value->intValue);
        break;
      case SettingsKind::Float: {
        // Every NaN reads back as the same one, so they hash alike.
        const float f =
            std::isnan(value->floatValue) ? std::numeric_limits<float>::quiet_NaN() : value->floatValue;
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        mix(&bits, sizeof bits);
        break;
      }
      case SettingsKind::String: {
        const std::uint64_t size = value->textValue.size();
        mix(&size, sizeof size);
        mix(value->textValue.data(), value->textValue.size());
        break;
      }
    }
  }
  static constexpr char Hex[] = "0123456789abcdef";
  std::string text(16, '0');
  for (int i = 15; i >= 0; --i, hash >>= 4) text[static_cast<std::size_t>(i)] = Hex[hash & 0xf];
  return text;
}

// The schema, the check of no values and the file's marks, in one transaction: a creation cut
// short leaves none of them.
std::string CreateSchemaSql() {
  static_assert(ApplicationId == 1396798051 && SchemaVersion == 2, "CreateSchemaSql spells both out");
  return std::string("BEGIN IMMEDIATE;") + SettingsTableSql +
         ";"
         "INSERT INTO settings(key, kind, text_value) VALUES(char(1) || 'check', 3, '" +
         CheckOf(SettingsCache{}) +
         "');"
         "PRAGMA application_id = 1396798051;"
         "PRAGMA user_version = 2;"
         "COMMIT;";
}

struct DatabaseCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DatabasePtr = std::unique_ptr<sqlite3, DatabaseCloser>;
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Why a step of opening failed. The helpers return it in an optional, where an empty optional
// means success; the reason leaves out the path, which callers add.
struct Failure {
  SettingsFileProblem problem;
  std::string reason;
};

// NOTE: SQLite reads names beginning with "file:" as URIs when it was built to; "./" in front keeps
// such a relative path a plain file name.
std::string SqliteFileName(const std::string& path) { return path.starts_with("file:") ? "./" + path : path; }

Failure FailureOf(int code, sqlite3* db) {
  switch (code & 0xff) {
    case SQLITE_NOTADB:
      return {SettingsFileProblem::NotADatabase, "the file is not an SQLite database"};
    case SQLITE_CORRUPT:
      return {SettingsFileProblem::Damaged,
              std::string("the database is damaged (") + sqlite3_errstr(code) + ")"};
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_READONLY:
      return {SettingsFileProblem::Unreadable,
              std::string("the file cannot be read and written (") + sqlite3_errmsg(db) + ")"};
    default:  // busy, locked, a full disk, an I/O error, out of memory: the file may be fine
      return {SettingsFileProblem::Unavailable,
              std::string("the file cannot be used now (") + sqlite3_errmsg(db) + ")"};
  }
}

// Returns a null statement when the SQL cannot be compiled, with the reason in `code`. The
// persistent flag tells SQLite that the statement may be kept for long.
StatementPtr Prepare(sqlite3* db, const char* sql, int* code) {
  sqlite3_stmt* statement = nullptr;
  *code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  return StatementPtr(statement);
}

// Steps a statement once and resets it, so it never holds a read lock between calls.
int StepOnce(sqlite3_stmt* statement) {
  int code = sqlite3_step(statement);
  sqlite3_reset(statement);
  // Bindings hold bare pointers into the caller's strings, so they are dropped before those
  // strings can go away. It also sets every parameter back to NULL, which Write() relies on for
  // the columns it does not bind.
  sqlite3_clear_bindings(statement);
  return code;
}

std::optional<Failure> ReadPragmaInt(sqlite3* db, const char* sql, int* value) {
  int code = SQLITE_OK;
  StatementPtr statement = Prepare(db, sql, &code);
  if (code == SQLITE_OK) code = sqlite3_step(statement.get());
  if (code != SQLITE_ROW) return FailureOf(code, db);
  *value = sqlite3_column_int(statement.get(), 0);
  return std::nullopt;
}

// Checks the file is one of ours, written by a build that knows its schema, and intact.
std::optional<Failure> CheckOurs(sqlite3* db, int* versionOut) {
  int applicationId = 0;
  if (auto failure = ReadPragmaInt(db, "PRAGMA application_id", &applicationId)) return failure;
  int objects = -1;
  if (auto failure = ReadPragmaInt(db, "SELECT count(*) FROM sqlite_master", &objects)) return failure;
  if (applicationId == 0 && objects == 0) {
    // Our creation sets the id and the table in one transaction; a file with neither is one whose
    // creation was cut short (SQLite writes the header first).
    return Failure{SettingsFileProblem::Damaged,
                   "the file is an unfinished new store (its creation was cut short)"};
  }
  if (applicationId != ApplicationId) {
    return Failure{SettingsFileProblem::Foreign,
                   "the file is an SQLite database of another program (application id " +
                       std::to_string(applicationId) + ")"};
  }
  int version = 0;
  if (auto failure = ReadPragmaInt(db, "PRAGMA user_version", &version)) return failure;
  if (version > SchemaVersion) {
    return Failure{SettingsFileProblem::NewerVersion,
                   "the file was written by a newer build (schema version " + std::to_string(version) +
                       ", this build reads " + std::to_string(SchemaVersion) + ")"};
  }
  *versionOut = version;
  if (version != SchemaVersion && version != 1) {
    return Failure{SettingsFileProblem::Damaged,
                   "the database is damaged (unknown schema version " + std::to_string(version) + ")"};
  }
  {
    // One changed byte in the table's text changes what SQLite makes of every row.
    int code = SQLITE_OK;
    StatementPtr schema = Prepare(db, "SELECT type, name, sql FROM sqlite_master", &code);
    int tables = 0;
    bool matches = code == SQLITE_OK;
    while (matches && (code = sqlite3_step(schema.get())) == SQLITE_ROW) {
      const char* type = reinterpret_cast<const char*>(sqlite3_column_text(schema.get(), 0));
      const char* name = reinterpret_cast<const char*>(sqlite3_column_text(schema.get(), 1));
      const char* sql = reinterpret_cast<const char*>(sqlite3_column_text(schema.get(), 2));
      const std::string_view typeText = type ? type : "";
      const std::string_view nameText = name ? name : "";
      if (typeText == "table" && nameText == "settings" && sql && std::string_view(sql) == SettingsTableSql)
        ++tables;
      else if (!(typeText == "index" && nameText == "sqlite_autoindex_settings_1" && !sql))
        matches = false;
    }
    if (!matches || tables != 1) {
      return Failure{SettingsFileProblem::Damaged, "the database is damaged (the schema is not ours)"};
    }
    if (code != SQLITE_DONE) return FailureOf(code, db);
  }
  int code = SQLITE_OK;
  StatementPtr check = Prepare(db, "PRAGMA quick_check(1)", &code);
  if (code == SQLITE_OK) code = sqlite3_step(check.get());
  if (code != SQLITE_ROW) return FailureOf(code, db);
  const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
  if (!verdict || std::string_view(verdict) != "ok") {
    return Failure{SettingsFileProblem::Damaged, "the database is damaged (quick check failed)"};
  }
  return std::nullopt;
}

std::optional<Failure> LoadValues(sqlite3* db, int version, SettingsCache& cache) {
  int code = SQLITE_OK;
  StatementPtr select =
      Prepare(db, "SELECT key, kind, int_value, real_value, text_value FROM settings", &code);
  if (code == SQLITE_ERROR) {
    return Failure{SettingsFileProblem::Damaged, "the database is damaged (the settings table is missing)"};
  }
  if (code != SQLITE_OK) return FailureOf(code, db);
  auto damaged = [](const std::string& key, const char* what) {
    return Failure{SettingsFileProblem::Damaged,
                   "the database is damaged (the value of \"" + key + "\" " + what + ")"};
  };
  std::optional<std::string> storedCheck;
  sqlite3_stmt* row = select.get();
  while ((code = sqlite3_step(row)) == SQLITE_ROW) {
    const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return damaged(key, "has a key that is not text");
    SettingsValue value;
    // Each value is read as the type and range it was written with; anything else is damage,
    // never a silent -1 or default.
    switch (sqlite3_column_int(row, 1)) {
      case static_cast<int>(SettingsKind::Int): {
        value.kind = SettingsKind::Int;
        if (sqlite3_column_type(row, 2) != SQLITE_INTEGER) return damaged(key, "is not an integer");
        const sqlite3_int64 stored = sqlite3_column_int64(row, 2);
        if (stored < std::numeric_limits<int>::min() || stored > std::numeric_limits<int>::max())
          return damaged(key, "is out of range");
        value.intValue = static_cast<int>(stored);
        break;
      }
      case static_cast<int>(SettingsKind::Float): {
        value.kind = SettingsKind::Float;
        // SQLite keeps NaN as NULL, so NULL here is the NaN that was saved.
        const int type = sqlite3_column_type(row, 3);
        if (type == SQLITE_NULL) {
          value.floatValue = std::numeric_limits<float>::quiet_NaN();
          break;
        }
        if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return damaged(key, "is not a number");
        const double stored = sqlite3_column_double(row, 3);
        if (std::isfinite(stored) && std::fabs(stored) > std::numeric_limits<float>::max())
          return damaged(key, "is out of range");
        value.floatValue = static_cast<float>(stored);
        break;
      }
      case static_cast<int>(SettingsKind::String): {
        value.kind = SettingsKind::String;
        if (sqlite3_column_type(row, 4) != SQLITE_TEXT) return damaged(key, "is not text");
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 4));
        if (text) value.textValue.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 4)));
        break;
      }
      default:
        return Failure{SettingsFileProblem::Damaged, "the database is damaged (a value of unknown kind)"};
    }
    if (key == CheckKey) {
      if (value.kind != SettingsKind::String) return damaged(key, "is not text");
      storedCheck = std::move(value.textValue);
      continue;
    }
    cache.Load(std::move(key), std::move(value));
  }
  if (code != SQLITE_DONE) return FailureOf(code, db);
  // Only files from before the check row may lack it; their next save adds it.
  if (!storedCheck && version >= 2) {
    return Failure{SettingsFileProblem::Damaged,
                   "the database is damaged (the check of the values is missing)"};
  }
  if (storedCheck && *storedCheck != CheckOf(cache)) {
    return Failure{SettingsFileProblem::Damaged, "the database is damaged (the values fail their check)"};
  }
  return std::nullopt;
}

}  // namespace

struct SqliteSettingsStore::Connection {
  DatabasePtr db;
  int version = SchemaVersion;  ///< the file's schema version; a save brings it to `SchemaVersion`
  StatementPtr begin, commit, rollback, upsert, erase, eraseAll, vacuumInto;

  // Prepares the statements `Save()` and `WriteBackup()` run; keys and values are only ever bound.
  std::optional<Failure> PrepareStatements() {
    struct Entry {
      StatementPtr* statement;
      const char* sql;
    };
    const Entry entries[] = {
        {&begin, "BEGIN IMMEDIATE"},
        {&commit, "COMMIT"},
        {&rollback, "ROLLBACK"},
        {&upsert,
         "INSERT OR REPLACE INTO settings(key, kind, int_value, real_value, text_value) VALUES(?1, ?2, ?3, "
         "?4, ?5)"},
        {&erase, "DELETE FROM settings WHERE key = ?1"},
        {&eraseAll, "DELETE FROM settings"},
        {&vacuumInto, "VACUUM INTO ?1"},
    };
    // Compiling fails if the settings table does not exist, so this runs after the schema has been
    // created or loaded.
    for (const Entry& entry : entries) {
      int code = SQLITE_OK;
      *entry.statement = Prepare(db.get(), entry.sql, &code);
      if (code != SQLITE_OK) return FailureOf(code, db.get());
    }
    return std::nullopt;
  }

  // Stores `value` under `key`, or deletes the row when `value` is null, and returns SQLITE_DONE
  // on success. Deleting a key that has no row also succeeds, as with a key set and erased between
  // two saves. An Int of 7 becomes the row (key, 1, 7, NULL, NULL).
  int Write(const std::string& key, const SettingsValue* value) {
    sqlite3_stmt* statement = value ? upsert.get() : erase.get();
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
      sqlite3_bind_int(statement, 2, static_cast<int>(value->kind));
      switch (value->kind) {
        case SettingsKind::Int:
          sqlite3_bind_int(statement, 3, value->intValue);
          break;
        case SettingsKind::Float:
          // A NaN is left unbound and so stored as NULL, which LoadValues turns back into NaN.
          if (!std::isnan(value->floatValue)) sqlite3_bind_double(statement, 4, value->floatValue);
          break;
        case SettingsKind::String:
          sqlite3_bind_text(statement, 5, value->textValue.data(), static_cast<int>(value->textValue.size()),
                            SQLITE_STATIC);
          break;
      }
    }
    return StepOnce(statement);
  }
};

SettingsOpening SqliteSettingsStore::TryOpen(const std::string& path) {
  SA_ASSERT(!path.empty(), "settings: a store file needs a path; OpenInMemory keeps no file");
  settingsfile::FileInfo info = settingsfile::Inspect(path);
  if (info.exists && !info.isRegular)
    return {nullptr, SettingsFileProblem::Unavailable, "the path is not a file"};
  if (info.exists && info.size == 0) return {nullptr, SettingsFileProblem::Empty, "the file is empty"};
  const bool creating = !info.exists;

  auto connection = std::make_unique<Connection>();
  sqlite3* raw = nullptr;
  int flags = SQLITE_OPEN_READWRITE | (creating ? SQLITE_OPEN_CREATE : 0);
  int code = sqlite3_open_v2(SqliteFileName(path).c_str(), &raw, flags, nullptr);
  connection->db.reset(raw);  // SQLite hands out a handle even when opening fails
  sqlite3* db = raw;
  SettingsCache cache;
  std::optional<Failure> failure;
  if (code != SQLITE_OK) {
    failure = FailureOf(code, db);
  } else if (!creating && sqlite3_db_readonly(db, "main") == 1) {
    failure = Failure{SettingsFileProblem::Unreadable, "the file is read-only"};
  }
  // NOTE: until the file proves ours, closing must not checkpoint a WAL into it: a file we may
  // move aside has to stay as we found it.
  if (!failure) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (!failure) sqlite3_busy_timeout(db, BusyTimeoutMs);
  if (!failure && !creating) failure = CheckOurs(db, &connection->version);
  if (!failure) {
    // NOTE: a file system without shared memory refuses WAL; the rollback journal that SQLite keeps
    // then is as durable with synchronous FULL, so that is not a failure.
    code =
        sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK && creating)
      code = sqlite3_exec(db, CreateSchemaSql().c_str(), nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) failure = FailureOf(code, db);
  }
  if (!failure) failure = LoadValues(db, connection->version, cache);
  if (!failure) failure = connection->PrepareStatements();
  if (failure) {
    if (!creating) return {nullptr, failure->problem, std::move(failure->reason)};
    // Nothing of ours was there: the fault is the place, and the half-made file must not be taken
    // for a damaged store at the next start.
    std::string reason = "the store cannot be created (" +
                         (code != SQLITE_OK ? std::string(sqlite3_errmsg(db)) : failure->reason) + ")";
    connection.reset();
    settingsfile::RemoveWithCompanions(path);
    return {nullptr, SettingsFileProblem::Unavailable, std::move(reason)};
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return {std::unique_ptr<SqliteSettingsStore>(
              new SqliteSettingsStore(path, std::move(connection), std::move(cache))),
          SettingsFileProblem::None, ""};
}

Result<std::unique_ptr<SqliteSettingsStore>> SqliteSettingsStore::Open(const std::string& path) {
  SettingsOpening opening = TryOpen(path);
  if (!opening.store) return Error{"settings: " + path + ": " + opening.reason};
  return std::move(opening.store);
}

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::OpenWithRecovery(const std::string& path,
                                                                           const SettingsRecoveryDef& def) {
  return SettingsRecovery(path, def).Open();
}

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::OpenInMemory() {
  auto connection = std::make_unique<Connection>();
  sqlite3* raw = nullptr;
  int code = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  connection->db.reset(raw);
  if (code == SQLITE_OK) code = sqlite3_exec(raw, CreateSchemaSql().c_str(), nullptr, nullptr, nullptr);
  bool prepared = code == SQLITE_OK && !connection->PrepareStatements();
  // Only an exhausted heap gets here; the store then keeps its values in the cache alone.
  SA_ASSERT(prepared, "settings: cannot create an in-memory SQLite database");
  if (!prepared) connection.reset();
  return std::unique_ptr<SqliteSettingsStore>(
      new SqliteSettingsStore("", std::move(connection), SettingsCache{}));
}

SqliteSettingsStore::SqliteSettingsStore(std::string path, std::unique_ptr<Connection> connection,
                                         SettingsCache cache)
    : path(std::move(path)), connection(std::move(connection)), cache(std::move(cache)) {}

SqliteSettingsStore::~SqliteSettingsStore() {
  connection.reset();  // the lock outlives the connection, so no other instance writes under it
  if (lockFd >= 0) ::close(lockFd);
}

void SqliteSettingsStore::KeepLock(int fd) {
  if (lockFd >= 0) ::close(lockFd);
  lockFd = fd;
}

SettingsOpening SqliteSettingsStore::ReadCopy(const std::string& path) {
  auto attempt = [&](const std::string& name, int flags) -> SettingsOpening {
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    DatabasePtr db(raw);
    SettingsCache cache;
    std::optional<Failure> failure;
    int version = 0;
    if (code != SQLITE_OK) failure = FailureOf(code, raw);
    if (!failure) sqlite3_busy_timeout(raw, BusyTimeoutMs);
    if (!failure) failure = CheckOurs(raw, &version);
    if (!failure) failure = LoadValues(raw, version, cache);
    if (failure) return {nullptr, failure->problem, std::move(failure->reason)};
    std::unique_ptr<SqliteSettingsStore> store = OpenInMemory();
    store->cache = std::move(cache);
    return {std::move(store), SettingsFileProblem::None, ""};
  };
  SettingsOpening opening = attempt(SqliteFileName(path), SQLITE_OPEN_READONLY);
  // Only a file that could not be opened for reading is read as immutable: one another process
  // holds locked may be half written, and immutable reading takes no lock.
  if (opening.store || opening.problem != SettingsFileProblem::Unreadable) return opening;
  // NOTE: a read-only folder cannot hold the shared-memory file a WAL reader needs; a file closed
  // cleanly has no WAL left, so reading it as immutable sees all of it.
  std::string uri = "file:";
  for (char c : path) {
    if (c == '?' || c == '#' || c == '%') {
      static constexpr char Hex[] = "0123456789ABCDEF";
      uri += '%';
      uri += Hex[(static_cast<unsigned char>(c) >> 4) & 0xf];
      uri += Hex[static_cast<unsigned char>(c) & 0xf];
    } else {
      uri += c;
    }
  }
  uri += "?immutable=1";
  SettingsOpening immutable = attempt(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
  return immutable.store ? std::move(immutable) : std::move(opening);
}

// Values are not converted between kinds: a key holding the float 2.0 yields `defaultValue` here.
int SqliteSettingsStore::GetInt(std::string_view key, int defaultValue) const {
  const SettingsValue* value = cache.Find(key);
  return value && value->kind == SettingsKind::Int ? value->intValue : defaultValue;
}

float SqliteSettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  const SettingsValue* value = cache.Find(key);
  return value && value->kind == SettingsKind::Float ? value->floatValue : defaultValue;
}

std::string SqliteSettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const SettingsValue* value = cache.Find(key);
  return value && value->kind == SettingsKind::String ? value->textValue : std::string(defaultValue);
}

// Overwrites the slot in place and drops the old text. An old floatValue may remain, since reads
// and Write() look only at the field that `kind` names.
void SqliteSettingsStore::SetInt(std::string_view key, int value) {
  SettingsValue& slot = cache.Assign(key);
  slot.kind = SettingsKind::Int;
  slot.intValue = value;
  slot.textValue.clear();
}

void SqliteSettingsStore::SetFloat(std::string_view key, float value) {
  SettingsValue& slot = cache.Assign(key);
  slot.kind = SettingsKind::Float;
  slot.floatValue = value;
  slot.textValue.clear();
}

void SqliteSettingsStore::SetString(std::string_view key, std::string_view value) {
  SettingsValue& slot = cache.Assign(key);
  slot.kind = SettingsKind::String;
  slot.textValue.assign(value);
}

bool SqliteSettingsStore::HasKey(std::string_view key) const { return cache.Find(key) != nullptr; }

std::optional<SettingsKind> SqliteSettingsStore::KindOf(std::string_view key) const {
  const SettingsValue* value = cache.Find(key);
  if (!value) return std::nullopt;
  return value->kind;
}

void SqliteSettingsStore::DeleteKey(std::string_view key) { cache.Erase(key); }

void SqliteSettingsStore::DeleteAll() { cache.EraseAll(); }

Result<void> SqliteSettingsStore::Save() {
  if (!cache.HasChanges()) return Ok();
  if (!connection) {
    cache.MarkCommitted();
    return Ok();
  }
  sqlite3* db = connection->db.get();
  int code = StepOnce(connection->begin.get());
  if (code == SQLITE_DONE && cache.ClearsAll()) code = StepOnce(connection->eraseAll.get());
  for (auto key = cache.ChangedKeys().begin(); code == SQLITE_DONE && key != cache.ChangedKeys().end();
       ++key) {
    code = connection->Write(*key, cache.Find(*key));
  }
  // After the commit the file holds exactly the cache, so the check is the cache's.
  if (code == SQLITE_DONE) {
    const SettingsValue check{SettingsKind::String, 0, 0, CheckOf(cache)};
    code = connection->Write(std::string(CheckKey), &check);
  }
  if (code == SQLITE_DONE && connection->version != SchemaVersion) {
    code = sqlite3_exec(db, "PRAGMA user_version = 2", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) code = SQLITE_DONE;
  }
  if (code == SQLITE_DONE) code = StepOnce(connection->commit.get());
  if (code != SQLITE_DONE) {
    Error error{"settings: " + (IsInMemory() ? std::string("(in memory)") : path) + ": cannot save (" +
                sqlite3_errmsg(db) + "); the changes stay pending for the next save"};
    if (!sqlite3_get_autocommit(db)) StepOnce(connection->rollback.get());
    return error;
  }
  cache.MarkCommitted();
  connection->version = SchemaVersion;
  return Ok();
}

// Writes a compact copy under a temporary name, then renames it over the backup, so the previous
// backup stays in place until the new one is complete.
Result<void> SqliteSettingsStore::WriteBackup() {
  if (IsInMemory() || !connection) return Error{"settings: an in-memory store has no file to back up"};
  const std::string backup = BackupPathFor(path);
  const std::string temporary = backup + "-new";
  auto fail = [&](const std::string& detail) -> Result<void> {
    (void)settingsfile::Remove(temporary);
    return Error{"settings: " + path + ": cannot write the backup " + backup + " (" + detail + ")"};
  };
  // VACUUM INTO refuses to write over a file, and a leftover is half a backup from a crash.
  if (auto removed = settingsfile::Remove(temporary); !removed) return fail(removed.GetError().message);
  // SQLite gets the guarded spelling of the name, while the file helpers use the plain one;
  // "./file:a" and "file:a" lead to the same file. The string must outlive the step because it is
  // bound without a copy.
  const std::string target = SqliteFileName(temporary);
  sqlite3_stmt* vacuum = connection->vacuumInto.get();
  sqlite3_bind_text(vacuum, 1, target.data(), static_cast<int>(target.size()), SQLITE_STATIC);
  if (StepOnce(vacuum) != SQLITE_DONE) return fail(sqlite3_errmsg(connection->db.get()));
  // VACUUM INTO does not flush what it wrote; ReplaceDurably does before the rename.
  if (auto replaced = settingsfile::ReplaceDurably(temporary, backup); !replaced) {
    return fail(replaced.GetError().message);
  }
  return Ok();
}

}  // namespace sa
