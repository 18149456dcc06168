#pragma once
// Sql: the little the store needs of a database, over SQLite and PostgreSQL alike. Statements
// are written once with $1, $2 ... placeholders and always take their values as parameters,
// never spliced into the text. Values travel as text or 64-bit integers; results come back as
// text (or none for NULL).

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace loglark_server {

using SqlValue = std::variant<std::nullptr_t, std::int64_t, std::string>;

class SqlError : public std::runtime_error {
public:
    enum class Kind {
        Other,
        Unique,  // the statement broke a unique constraint
        Retry,   // a deadlock or serialization failure: the transaction may simply run again
    };
    explicit SqlError(const std::string& what, Kind kind = Kind::Other) : std::runtime_error(what), mKind(kind) {}
    Kind kind() const { return mKind; }

private:
    Kind mKind;
};

struct SqlRow {
    std::vector<std::optional<std::string>> cells;
    bool Null(std::size_t i) const { return !cells.at(i).has_value(); }
    const std::string& Text(std::size_t i) const;  // "" for NULL
    std::int64_t Int(std::size_t i) const;         // 0 for NULL
};

struct SqlResult {
    std::vector<SqlRow> rows;
    std::int64_t changed = 0;  // rows an INSERT, UPDATE or DELETE touched
};

enum class SqlDialect { Sqlite, Postgres };

class SqlConnection {
public:
    virtual ~SqlConnection() = default;
    virtual SqlDialect dialect() const = 0;
    // Throws SqlError.
    virtual SqlResult Exec(std::string_view sql, const std::vector<SqlValue>& params = {}) = 0;
    // A write transaction: SQLite takes its write lock at once, so two writers never deadlock
    // on an upgrade.
    virtual void Begin() = 0;
    void Commit() { Exec("COMMIT"); }
    void Rollback() noexcept;
};

// "postgresql://..." or "postgres://..." opens PostgreSQL through libpq; anything else is the
// path of an SQLite file (created when missing, in WAL mode).
bool IsPostgresUrl(std::string_view db);
std::unique_ptr<SqlConnection> OpenSqlConnection(const std::string& db);

}  // namespace loglark_server
