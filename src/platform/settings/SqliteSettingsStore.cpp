/*
 * Keeps settings in one SQLite table and serves them from a memory cache. TryOpen checks the file,
 * loads every row into the cache and prepares the statements; from then on getters and setters
 * touch the cache alone. Save() writes the changed keys in one transaction and clears the change
 * marks only after the commit succeeds. WriteBackup() copies the committed database, so changes
 * still pending in the cache are not in the backup. Open and the recovery code both build on
 * TryOpen, which reports why a file was refused.
 */
#include "platform/settings/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "platform/base/Assert.h"
#include "platform/settings/SettingsFiles.h"
#include "platform/settings/SettingsRecovery.h"

namespace sa {
namespace {

// "SArc": tells our files from any other SQLite file that happens to sit at the path.
constexpr int ApplicationId = 0x53417263;
// The SQL below repeats this number as a literal, so a schema change must update both; CheckOurs
// refuses files with any other version.
constexpr int SchemaVersion = 1;

// One transaction covers the table and both header numbers, so an interrupted creation cannot
// leave a table without the marks that CheckOurs looks for.
constexpr const char* CreateSchemaSql =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL CHECK(kind IN (1, 2, 3)),"
    " int_value INTEGER, real_value REAL, text_value TEXT);"
    "PRAGMA application_id = 1396798051;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
static_assert(ApplicationId == 1396798051 && SchemaVersion == 1, "CreateSchemaSql spells both out");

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

// Turns an SQLite result code into a problem that recovery can act on. Call it right after the
// failing call, since sqlite3_errmsg describes the most recent error on the handle.
Failure FailureOf(int code, sqlite3* db) {
  // The low byte is the primary code; the bits above it give detail. SQLITE_IOERR_READ is 266, and
  // 266 & 0xff is 10, which is SQLITE_IOERR.
  switch (code & 0xff) {
    case SQLITE_NOTADB:
      return {SettingsFileProblem::NotADatabase, "the file is not an SQLite database"};
    case SQLITE_CORRUPT:
      return {SettingsFileProblem::Damaged,
              std::string("the database is damaged (") + sqlite3_errstr(code) + ")"};
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
      return {SettingsFileProblem::Unreadable,
              std::string("the file cannot be read (") + sqlite3_errmsg(db) + ")"};
    default:  // busy, locked, out of memory: the file may be fine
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
std::optional<Failure> CheckOurs(sqlite3* db) {
  int applicationId = 0;
  // Opening a database does not read its content, so a file that is not SQLite is usually found
  // out here, by the first statement that needs the header. The application id is tested before
  // the version because another program's version number says nothing about our schema.
  if (auto failure = ReadPragmaInt(db, "PRAGMA application_id", &applicationId)) return failure;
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
  // Only versions below ours get here: 2 was refused above as newer, while 0 or a negative number
  // counts as damage.
  if (version != SchemaVersion) {
    return Failure{SettingsFileProblem::Damaged,
                   "the database is damaged (unknown schema version " + std::to_string(version) + ")"};
  }
  int code = SQLITE_OK;
  // The argument 1 stops the check at its first finding. An intact database yields a single row
  // holding "ok".
  StatementPtr check = Prepare(db, "PRAGMA quick_check(1)", &code);
  if (code == SQLITE_OK) code = sqlite3_step(check.get());
  if (code != SQLITE_ROW) return FailureOf(code, db);
  const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
  if (!verdict || std::string_view(verdict) != "ok") {
    return Failure{SettingsFileProblem::Damaged, "the database is damaged (quick check failed)"};
  }
  return std::nullopt;
}

// Copies every row into the cache. A failure part way leaves the cache partly filled, so the
// caller must then discard it, as TryOpen does.
std::optional<Failure> LoadValues(sqlite3* db, SettingsCache& cache) {
  int code = SQLITE_OK;
  StatementPtr select =
      Prepare(db, "SELECT key, kind, int_value, real_value, text_value FROM settings", &code);
  // A missing table or column shows up as the generic SQLITE_ERROR. FailureOf would class that as
  // Unavailable and the file would stay in place, so it is reported as damage here.
  if (code == SQLITE_ERROR) {
    return Failure{SettingsFileProblem::Damaged, "the database is damaged (the settings table is missing)"};
  }
  if (code != SQLITE_OK) return FailureOf(code, db);
  sqlite3_stmt* row = select.get();
  while ((code = sqlite3_step(row)) == SQLITE_ROW) {
    const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    // The length comes from SQLite rather than from a terminator, so keys with zero bytes inside
    // survive. The byte count is asked for after the text, because fetching the text may convert
    // the value and change its size.
    std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
    SettingsValue value;
    switch (sqlite3_column_int(row, 1)) {
      case static_cast<int>(SettingsKind::Int):
        value.kind = SettingsKind::Int;
        value.intValue = sqlite3_column_int(row, 2);
        break;
      case static_cast<int>(SettingsKind::Float):
        value.kind = SettingsKind::Float;
        // SQLite keeps NaN as NULL, so NULL here is the NaN that was saved.
        value.floatValue = sqlite3_column_type(row, 3) == SQLITE_NULL
                               ? std::numeric_limits<float>::quiet_NaN()
                               : static_cast<float>(sqlite3_column_double(row, 3));
        break;
      case static_cast<int>(SettingsKind::String): {
        value.kind = SettingsKind::String;
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 4));
        if (text) value.textValue.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 4)));
        break;
      }
      default:
        return Failure{SettingsFileProblem::Damaged, "the database is damaged (a value of unknown kind)"};
    }
    cache.Load(std::move(key), std::move(value));
  }
  // The loop also ends on errors, so anything but SQLITE_DONE means that some rows were not read.
  if (code != SQLITE_DONE) return FailureOf(code, db);
  return std::nullopt;
}

}  // namespace

// The open database with its prepared statements. Members are destroyed in reverse order, so `db`
// stays first: the statements are finalized before the handle closes.
struct SqliteSettingsStore::Connection {
  DatabasePtr db;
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

// Opens or creates the store at `path`. Each step runs only while `failure` is empty, so the first
// problem is the one reported.
SettingsOpening SqliteSettingsStore::TryOpen(const std::string& path) {
  SA_ASSERT(!path.empty(), "settings: a store file needs a path; OpenInMemory keeps no file");
  settingsfile::FileInfo info = settingsfile::Inspect(path);
  // A directory here is reported as Unavailable, which is no file fault, so recovery leaves it in
  // place.
  if (info.exists && !info.isRegular)
    return {nullptr, SettingsFileProblem::Unavailable, "the path is not a file"};
  // SQLite would accept an empty file as a new database and hide the loss, so this is tested
  // before opening.
  if (info.exists && info.size == 0) return {nullptr, SettingsFileProblem::Empty, "the file is empty"};
  const bool creating = !info.exists;

  auto connection = std::make_unique<Connection>();
  sqlite3* raw = nullptr;
  // Without the create flag, a file that vanishes after Inspect makes the open fail instead of
  // being silently replaced by an empty one.
  int flags = SQLITE_OPEN_READWRITE | (creating ? SQLITE_OPEN_CREATE : 0);
  int code = sqlite3_open_v2(SqliteFileName(path).c_str(), &raw, flags, nullptr);
  connection->db.reset(raw);  // SQLite hands out a handle even when opening fails
  sqlite3* db = raw;
  SettingsCache cache;
  std::optional<Failure> failure;
  if (code != SQLITE_OK) {
    failure = FailureOf(code, db);
  } else if (!creating && sqlite3_db_readonly(db, "main") == 1) {
    // SQLite falls back to read-only access when it may not write, and still reports success.
    failure = Failure{SettingsFileProblem::Unreadable, "the file is read-only"};
  }
  // NOTE: until the file proves ours, closing must not checkpoint a WAL into it: a file we may
  // move aside has to stay as we found it.
  if (!failure) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // A new file has no application id yet and would be refused as foreign.
  if (!failure && !creating) failure = CheckOurs(db);
  if (!failure) {
    // NOTE: a file system without shared memory refuses WAL; the rollback journal that SQLite keeps
    // then is as durable with synchronous FULL, so that is not a failure.
    code =
        sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    // The journal mode is set first because it cannot be switched to WAL inside the transaction
    // that creates the schema.
    if (code == SQLITE_OK && creating) code = sqlite3_exec(db, CreateSchemaSql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) failure = FailureOf(code, db);
  }
  if (!failure) failure = LoadValues(db, cache);
  if (!failure) failure = connection->PrepareStatements();
  if (failure) {
    if (!creating) return {nullptr, failure->problem, std::move(failure->reason)};
    // Nothing of ours was there: the fault is the place, and the half-made file must not be taken
    // for a damaged store at the next start.
    std::string reason = std::string("the store cannot be created (") + sqlite3_errmsg(db) + ")";
    // The connection closes before its files are removed. The reason was copied beforehand,
    // because the message text belongs to the handle.
    connection.reset();
    settingsfile::RemoveWithCompanions(path);
    return {nullptr, SettingsFileProblem::Unavailable, std::move(reason)};
  }
  // The file is now known to be ours, so closing may again fold the WAL into it.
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

// Builds the same schema as a file store, so Save() runs the same statements; the data is gone
// once the store is destroyed.
std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::OpenInMemory() {
  auto connection = std::make_unique<Connection>();
  sqlite3* raw = nullptr;
  int code = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  connection->db.reset(raw);
  if (code == SQLITE_OK) code = sqlite3_exec(raw, CreateSchemaSql, nullptr, nullptr, nullptr);
  // PrepareStatements returns an empty optional on success, hence the negation.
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

// Defaulted here because deleting the connection needs the complete type. It does not call Save().
SqliteSettingsStore::~SqliteSettingsStore() = default;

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

void SqliteSettingsStore::DeleteKey(std::string_view key) { cache.Erase(key); }

void SqliteSettingsStore::DeleteAll() { cache.EraseAll(); }

// Sends the pending changes through one transaction. Each step runs only if the one before
// returned SQLITE_DONE, and the change marks stay in place until the commit has succeeded.
Result<void> SqliteSettingsStore::Save() {
  if (!cache.HasChanges()) return Ok();
  // With no database behind the cache there is nothing to write, so the marks are cleared and the
  // save counts as done.
  if (!connection) {
    cache.MarkCommitted();
    return Ok();
  }
  sqlite3* db = connection->db.get();
  // BEGIN IMMEDIATE takes the write lock at once, so a database locked by another connection fails
  // here, before any row is touched.
  int code = StepOnce(connection->begin.get());
  // Clearing comes before the key writes. After DeleteAll() and SetInt("a", 1) the table is
  // emptied and then gets "a"; the other order would lose it.
  if (code == SQLITE_DONE && cache.ClearsAll()) code = StepOnce(connection->eraseAll.get());
  for (auto key = cache.ChangedKeys().begin(); code == SQLITE_DONE && key != cache.ChangedKeys().end();
       ++key) {
    // Find returns null for an erased key, which makes Write() delete its row.
    code = connection->Write(*key, cache.Find(*key));
  }
  if (code == SQLITE_DONE) code = StepOnce(connection->commit.get());
  if (code != SQLITE_DONE) {
    Error error{"settings: " + (IsInMemory() ? std::string("(in memory)") : path) + ": cannot save (" +
                sqlite3_errmsg(db) + "); the changes stay pending for the next save"};
    // SQLite ends the transaction itself on some errors, and a failed BEGIN never opened one;
    // ROLLBACK would then be an error. If one is still open, it must end or the next BEGIN would
    // fail. The message was taken earlier because this call can replace it.
    if (!sqlite3_get_autocommit(db)) StepOnce(connection->rollback.get());
    return error;
  }
  cache.MarkCommitted();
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
