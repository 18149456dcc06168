/*
 * Runs SQL on SQLite or PostgreSQL behind one interface, chosen by the form of the database
 * string. In both, Exec finds or prepares the statement for the SQL text, binds the parameters,
 * runs it and copies the rows into text cells, a NULL becoming a cell without a value. Prepared
 * statements are cached per connection under their SQL text, so values belong in parameters and
 * not in the text. Database failures come out as SqlError, whose kind sets duplicate keys and
 * retries apart.
 */
#include "server/Sql.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <charconv>
#include <map>

namespace loglark_server {

const std::string& SqlRow::Text(std::size_t i) const {
    static const std::string kEmpty;
    const auto& c = cells.at(i);
    return c ? *c : kEmpty;
}

// NULL reads as 0, just like a stored 0; only `cells` tells them apart. Text that is not wholly an
// integer, such as "12.5", throws.
std::int64_t SqlRow::Int(std::size_t i) const {
    const auto& c = cells.at(i);
    if (!c) return 0;
    std::int64_t v = 0;
    auto [p, ec] = std::from_chars(c->data(), c->data() + c->size(), v);
    if (ec != std::errc() || p != c->data() + c->size()) throw SqlError("not an integer: " + *c);
    return v;
}

void SqlConnection::Rollback() noexcept {
    try {
        Exec("ROLLBACK");
    } catch (const SqlError&) {
        // Nothing was open, or the connection is gone: either way nothing is kept.
    }
}

bool IsPostgresUrl(std::string_view db) { return db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0; }

namespace {

class SqliteConnection final : public SqlConnection {
public:
    explicit SqliteConnection(const std::string& path) {
        // NOMUTEX leaves out SQLite's own lock on the connection, so two threads must not use one
        // at the same time. NOFOLLOW refuses a path that is a symbolic link.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
        if (sqlite3_open_v2(path.c_str(), &mDb, flags, nullptr) != SQLITE_OK) {
            const std::string why = mDb ? sqlite3_errmsg(mDb) : "out of memory";
            sqlite3_close(mDb);
            mDb = nullptr;
            throw SqlError(path + ": " + why);
        }
        sqlite3_busy_timeout(mDb, 10000);
        // Without extended codes a failed step reports plain SQLITE_CONSTRAINT, and Exec could not
        // tell a duplicate key from other broken constraints.
        sqlite3_extended_result_codes(mDb, 1);
        // The write-ahead log lets readers go on while a writer commits; FULL syncs each commit,
        // so a run the server answered for survives a power cut too.
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=FULL");
        Exec("PRAGMA foreign_keys=ON");
    }
    ~SqliteConnection() override {
        // sqlite3_close refuses a connection that still has statements, so they go first.
        for (auto& [sql, stmt] : mStatements) sqlite3_finalize(stmt);
        sqlite3_close(mDb);
    }

    SqlDialect dialect() const override { return SqlDialect::Sqlite; }

    // Takes the write lock at the start. A plain BEGIN would go on as a reader, and its first
    // write could fail at once, without the busy timeout, if another connection had committed
    // since its first read.
    void Begin() override { Exec("BEGIN IMMEDIATE"); }

    SqlResult Exec(std::string_view sql, const std::vector<SqlValue>& params = {}) override {
        sqlite3_stmt* stmt = Prepare(sql);
        // A cached statement keeps its bindings over a reset, so both calls are needed to start
        // afresh; a parameter left unbound is then NULL.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        for (std::size_t i = 0; i < params.size(); ++i) {
            const int at = static_cast<int>(i) + 1;
            int rc = SQLITE_OK;
            if (const auto* n = std::get_if<std::int64_t>(&params[i])) {
                rc = sqlite3_bind_int64(stmt, at, *n);
            } else if (const auto* s = std::get_if<std::string>(&params[i])) {
                // SQLITE_TRANSIENT makes SQLite copy the bytes, so the cached statement does not
                // point into `params` after the call.
                rc = sqlite3_bind_text(stmt, at, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
            } else {
                rc = sqlite3_bind_null(stmt, at);
            }
            if (rc != SQLITE_OK) throw Error("bind");
        }
        SqlResult result;
        for (;;) {
            const int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) {
                const bool unique = rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY;
                SqlError e = Error("step", unique ? SqlError::Kind::Unique : SqlError::Kind::Other);
                sqlite3_reset(stmt);
                throw e;
            }
            SqlRow row;
            const int n = sqlite3_column_count(stmt);
            row.cells.reserve(static_cast<std::size_t>(n));
            for (int c = 0; c < n; ++c) {
                if (sqlite3_column_type(stmt, c) == SQLITE_NULL) {
                    row.cells.emplace_back();
                } else {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                    // The length is asked for after sqlite3_column_text, which may convert the
                    // value, so it is that of the text; NUL bytes inside are kept.
                    row.cells.emplace_back(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, c))));
                }
            }
            result.rows.push_back(std::move(row));
        }
        // A SELECT or BEGIN leaves SQLite's counter as it was, so here `changed` means something
        // only after an INSERT, UPDATE or DELETE.
        result.changed = sqlite3_changes(mDb);
        sqlite3_reset(stmt);
        return result;
    }

private:
    SqlError Error(const char* step, SqlError::Kind kind = SqlError::Kind::Other) const {
        return SqlError(std::string("SQLite ") + step + ": " + sqlite3_errmsg(mDb), kind);
    }

    // The cache key is the SQL as the caller wrote it, before $1 becomes ?1. SQLite compiles only
    // the first statement of a text, so each call must carry just one.
    sqlite3_stmt* Prepare(std::string_view sql) {
        auto it = mStatements.find(sql);
        if (it != mStatements.end()) return it->second;
        // $N (PostgreSQL's placeholder) is ?N here.
        std::string text(sql);
        for (std::size_t i = 0; i + 1 < text.size(); ++i)
            if (text[i] == '$' && text[i + 1] >= '0' && text[i + 1] <= '9') text[i] = '?';
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(mDb, text.c_str(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                               nullptr) != SQLITE_OK)
            throw Error("prepare");
        mStatements.emplace(std::string(sql), stmt);
        return stmt;
    }

    sqlite3* mDb = nullptr;
    std::map<std::string, sqlite3_stmt*, std::less<>> mStatements;
};

class PgConnection final : public SqlConnection {
public:
    explicit PgConnection(const std::string& url) {
        mConn = PQconnectdb(url.c_str());
        if (!mConn || PQstatus(mConn) != CONNECTION_OK) {
            // libpq's message names the host and the reason, never the password.
            std::string why = mConn ? PQerrorMessage(mConn) : "out of memory";
            while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
            PQfinish(mConn);
            mConn = nullptr;
            throw SqlError("PostgreSQL: " + why);
        }
        Exec("SET client_min_messages = warning");
    }
    ~PgConnection() override { PQfinish(mConn); }

    SqlDialect dialect() const override { return SqlDialect::Postgres; }

    void Begin() override { Exec("BEGIN"); }

    SqlResult Exec(std::string_view sql, const std::vector<SqlValue>& params = {}) override {
        // Keeps the digits of the integers alive until PQexecPrepared returns, as `values` only
        // points at them; it has its full size from the start, so no string moves. An entry of
        // `values` left null is sent as NULL.
        std::vector<std::string> text(params.size());
        std::vector<const char*> values(params.size(), nullptr);
        for (std::size_t i = 0; i < params.size(); ++i) {
            if (const auto* n = std::get_if<std::int64_t>(&params[i])) {
                text[i] = std::to_string(*n);
                values[i] = text[i].c_str();
            } else if (const auto* s = std::get_if<std::string>(&params[i])) {
                values[i] = s->c_str();
            }
        }
        const std::string& name = Prepare(sql, static_cast<int>(params.size()));
        PGresult* res =
            PQexecPrepared(mConn, name.c_str(), static_cast<int>(params.size()), values.data(), nullptr, nullptr, 0);
        return Collect(res);
    }

private:
    // Takes over `res` and clears it, whether the command worked or failed. `res` may be null when
    // libpq could not send the command; the message then comes from the connection.
    SqlResult Collect(PGresult* res) {
        const ExecStatusType st = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
            const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
            const char* primary = res ? PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
            // Only the primary message: the detail can quote the values of the row.
            const std::string why = primary ? primary : PQerrorMessage(mConn);
            const std::string_view code = state ? state : "";
            // 23505 is a unique violation; after 40001 (serialization failure) or 40P01 (deadlock)
            // the same transaction may succeed when run again.
            const SqlError::Kind kind = code == "23505"                      ? SqlError::Kind::Unique
                                        : code == "40001" || code == "40P01" ? SqlError::Kind::Retry
                                                                             : SqlError::Kind::Other;
            PQclear(res);
            // The reset opens a new session, and prepared statements ended with the old one, so
            // their names are forgotten and each is prepared again on its next use. The failed
            // call still throws, since an open transaction is lost too.
            if (PQstatus(mConn) == CONNECTION_BAD) {
                PQreset(mConn);
                mPrepared.clear();
            }
            throw SqlError("PostgreSQL: " + why, kind);
        }
        SqlResult result;
        const int rows = PQntuples(res), cols = PQnfields(res);
        result.rows.reserve(static_cast<std::size_t>(rows));
        for (int r = 0; r < rows; ++r) {
            SqlRow row;
            row.cells.reserve(static_cast<std::size_t>(cols));
            for (int c = 0; c < cols; ++c) {
                if (PQgetisnull(res, r, c))
                    row.cells.emplace_back();
                else
                    row.cells.emplace_back(
                        std::string(PQgetvalue(res, r, c), static_cast<std::size_t>(PQgetlength(res, r, c))));
            }
            result.rows.push_back(std::move(row));
        }
        const char* tuples = PQcmdTuples(res);
        // Commands without a count, such as BEGIN, give an empty string, which stoll would throw
        // on. For a SELECT the count is the number of rows returned.
        if (tuples && *tuples) result.changed = std::stoll(tuples);
        PQclear(res);
        return result;
    }

    const std::string& Prepare(std::string_view sql, int params) {
        auto it = mPrepared.find(sql);
        if (it != mPrepared.end()) return it->second;
        std::string name = "s" + std::to_string(mPrepared.size() + 1);
        const std::string text(sql);
        // Collect throws if the server refuses the statement, so a refused one never reaches the
        // map and its name, such as s3, is used for the next.
        Collect(PQprepare(mConn, name.c_str(), text.c_str(), params, nullptr));
        return mPrepared.emplace(text, std::move(name)).first->second;
    }

    PGconn* mConn = nullptr;
    std::map<std::string, std::string, std::less<>> mPrepared;
};

}  // namespace

// Whatever lacks a PostgreSQL prefix is taken as the path of an SQLite file, which is created if
// it does not exist.
std::unique_ptr<SqlConnection> OpenSqlConnection(const std::string& db) {
    if (IsPostgresUrl(db)) return std::make_unique<PgConnection>(db);
    return std::make_unique<SqliteConnection>(db);
}

}  // namespace loglark_server
