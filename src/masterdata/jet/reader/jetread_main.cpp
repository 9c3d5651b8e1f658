// ftconfig-jetread: reads every user table of a Jet (Access) database with
// libmdb and writes tables, columns and values to standard output in the
// format of jet_reader_format.h. It runs as a process of its own: libmdb is
// not made for damaged files, and then only this process ends.
#include "masterdata/jet/jet_reader_format.h"

// libmdb's header uses glib types without including glib itself.
#include <glib.h>

#include <mdbtools.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace F = JetReaderFormat;

// Texts and memos are converted into buffers of this size; Access keeps a
// memo typed in at up to 65,535 characters, at most three bytes each in UTF-8.
constexpr std::size_t BindSize = 1024 * 1024;
// OLE objects beyond this are refused rather than read into memory.
constexpr std::size_t OleLimit = 256 * 1024 * 1024;
// What the library wrote to standard error is handed on up to this much.
constexpr long MessageLimit = 16 * 1024;

class Output
{
public:
    explicit Output(std::FILE *stream)
        : m_stream(stream)
        , m_ok(stream != nullptr)
    {
    }

    void record(char tag, std::string_view payload = {})
    {
        m_bytes += tag;
        m_bytes += std::to_string(payload.size());
        m_bytes += ':';
        m_bytes += payload;
        m_bytes += '\n';
        if (m_bytes.size() >= 1 << 16)
            flush();
    }
    void end(const char *status)
    {
        record(F::End, status);
        flush();
    }
    bool ok() const { return m_ok; }

private:
    void flush()
    {
        if (m_ok && !m_bytes.empty())
            m_ok = std::fwrite(m_bytes.data(), 1, m_bytes.size(), m_stream) == m_bytes.size() &&
                   std::fflush(m_stream) == 0;
        m_bytes.clear();
    }

    std::FILE *m_stream;
    std::string m_bytes;
    bool m_ok;
};

template<typename T> std::string number(T value)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, std::size_t(result.ptr - text));
}

// Little-endian values from the page buffer.
template<typename T> T little(const unsigned char *bytes)
{
    std::uint64_t raw = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        raw |= std::uint64_t(bytes[i]) << (8 * i);
    if constexpr (sizeof(T) == 2) {
        const auto u = std::uint16_t(raw);
        T v;
        std::memcpy(&v, &u, sizeof v);
        return v;
    } else if constexpr (sizeof(T) == 4) {
        const auto u = std::uint32_t(raw);
        T v;
        std::memcpy(&v, &u, sizeof v);
        return v;
    } else {
        T v;
        std::memcpy(&v, &raw, sizeof v);
        return v;
    }
}

// The width of a fixed-size value of the type; 0 for the others.
std::size_t fixedWidth(int type)
{
    switch (type) {
    case F::Byte:
        return 1;
    case F::Int:
        return 2;
    case F::LongInt:
    case F::Float:
        return 4;
    case F::Money:
    case F::Double:
    case F::DateTime:
        return 8;
    default:
        return 0;
    }
}

bool boundAsText(int type)
{
    return type == F::Text || type == F::Memo || type == F::Numeric || type == F::RepId ||
           type == F::Complex || type == F::Ole;
}

struct BoundColumn
{
    MdbColumn *column = nullptr;
    std::unique_ptr<char[]> buffer;
    int length = 0;
};

// One value of the current row, taken from the page buffer that the row was
// read from (fixed-size values) or from the column's bound text.
void writeValue(Output &out, MdbHandle *mdb, BoundColumn &bound)
{
    const MdbColumn &col = *bound.column;
    const int type = col.col_type;
    if (type == F::Bool) {
        // A yes/no value lives in the null mask: a set bit is "yes".
        out.record(F::BoolValue, col.cur_value_len == 0 ? "1" : "0");
        return;
    }
    if (boundAsText(type) && type != F::Ole) {
        if (col.cur_value_len == 0) {
            out.record(F::NullValue);
            return;
        }
        const auto length = std::size_t(bound.length < 0 ? 0 : bound.length);
        const std::string_view text(bound.buffer.get(), std::min(length, BindSize - 1));
        if (type == F::Text || type == F::Memo)
            out.record(text.size() >= BindSize - 1 ? F::CutTextValue : F::TextValue, text);
        else
            out.record(F::OtherValue, text);
        return;
    }
    if (type == F::Ole) {
        if (col.cur_value_len == 0) {
            out.record(F::NullValue);
            return;
        }
        // The object's header was copied into the bound buffer; the library
        // follows it to the pages that hold the object.
        std::size_t size = 0;
        void *data = mdb_ole_read_full(mdb, const_cast<MdbColumn *>(&col), &size);
        if (!data) {
            out.record(F::BadValue, "the OLE object cannot be read");
            return;
        }
        if (size > OleLimit)
            out.record(F::BadValue, "the OLE object is larger than " + number(OleLimit) + " bytes");
        else
            out.record(F::BytesValue, std::string_view(static_cast<const char *>(data), size));
        g_free(data);
        return;
    }
    if (col.cur_value_len == 0) {
        out.record(F::NullValue);
        return;
    }
    const auto start = std::size_t(col.cur_value_start);
    const auto length = std::size_t(col.cur_value_len);
    const auto page = std::size_t(mdb->fmt->pg_size);
    if (col.cur_value_start < 0 || col.cur_value_len < 0 || start + length > page) {
        out.record(F::BadValue, "the value lies outside its page");
        return;
    }
    const unsigned char *bytes = mdb->pg_buf + start;
    if (type == F::Binary) {
        out.record(F::BytesValue, std::string_view(reinterpret_cast<const char *>(bytes), length));
        return;
    }
    const std::size_t width = fixedWidth(type);
    if (width == 0 || length < width) {
        out.record(F::BadValue, width == 0 ? "unknown column type " + number(type)
                                           : "the value is shorter than its type");
        return;
    }
    switch (type) {
    case F::Byte:
        out.record(F::IntValue, number(int(bytes[0])));
        break;
    case F::Int:
        out.record(F::IntValue, number(little<std::int16_t>(bytes)));
        break;
    case F::LongInt:
        out.record(F::IntValue, number(little<std::int32_t>(bytes)));
        break;
    case F::Money:
        out.record(F::MoneyValue, number(little<std::int64_t>(bytes)));
        break;
    case F::Float:
        out.record(F::SingleValue, number(little<float>(bytes)));
        break;
    case F::Double:
        out.record(F::DoubleValue, number(little<double>(bytes)));
        break;
    case F::DateTime:
        out.record(F::DateValue, number(little<double>(bytes)));
        break;
    default:
        break;
    }
}

void readTable(Output &out, MdbCatalogEntry *entry)
{
    out.record(F::Table, entry->object_name);
    MdbTableDef *table = mdb_read_table(entry);
    if (!table) {
        out.record(F::TableEnd, "0 -1");
        return;
    }
    if (!mdb_read_columns(table) || !table->columns) {
        mdb_free_tabledef(table);
        out.record(F::TableEnd, "0 -1");
        return;
    }
    std::vector<BoundColumn> columns(table->num_cols);
    for (unsigned int i = 0; i < table->num_cols; ++i) {
        auto *col = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
        BoundColumn &bound = columns[i];
        bound.column = col;
        if (boundAsText(col->col_type)) {
            bound.buffer = std::make_unique<char[]>(BindSize);
            mdb_bind_column(table, int(i + 1), bound.buffer.get(), &bound.length);
        }
        out.record(F::Column, number(col->col_type) + ' ' + number(col->col_size) + ' ' +
                                  number(col->col_prec) + ' ' + number(col->col_scale) + ' ' +
                                  col->name);
    }
    mdb_rewind_table(table);
    unsigned long rows = 0;
    while (out.ok() && mdb_fetch_row(table)) {
        ++rows;
        out.record(F::Row);
        for (BoundColumn &bound : columns)
            writeValue(out, entry->mdb, bound);
    }
    out.record(F::TableEnd, number(rows) + ' ' + number(table->num_rows));
    mdb_free_tabledef(table);
}

// The library reports what it finds wrong on standard error, and some of it
// on standard output; the reader sends both into a temporary file and hands
// it on as records. The records go to a copy of standard output made before.
class LibraryMessages
{
public:
    LibraryMessages()
    {
        std::fflush(stdout);
        const int records = dup(STDOUT_FILENO);
        m_records = records >= 0 ? fdopen(records, "wb") : nullptr;
        m_file = std::tmpfile();
        if (m_file)
            m_captured = dup2(fileno(m_file), STDERR_FILENO) >= 0 &&
                         dup2(fileno(m_file), STDOUT_FILENO) >= 0;
    }
    std::FILE *records() const { return m_records ? m_records : stdout; }
    ~LibraryMessages()
    {
        if (m_records)
            std::fclose(m_records);
        if (m_file)
            std::fclose(m_file);
    }
    LibraryMessages(const LibraryMessages &) = delete;
    LibraryMessages &operator=(const LibraryMessages &) = delete;

    void write(Output &out)
    {
        std::fflush(stdout);
        std::fflush(stderr);
        if (!m_captured || std::fseek(m_file, 0, SEEK_SET) != 0)
            return;
        std::string text(std::size_t(MessageLimit), '\0');
        text.resize(std::fread(text.data(), 1, text.size(), m_file));
        std::size_t from = 0;
        while (from < text.size()) {
            std::size_t to = text.find('\n', from);
            if (to == std::string::npos)
                to = text.size();
            const std::string_view line = std::string_view(text).substr(from, to - from);
            if (line.find_first_not_of(" \t\r") != std::string_view::npos)
                out.record(F::LibraryMessage, line);
            from = to + 1;
        }
    }

private:
    std::FILE *m_records = nullptr;
    std::FILE *m_file = nullptr;
    bool m_captured = false;
};

int read(const char *path)
{
    LibraryMessages messages;
    Output out(messages.records());
    out.record(F::Header, F::Version);

    struct stat info;
    if (stat(path, &info) != 0 || !S_ISREG(info.st_mode) || access(path, R_OK) != 0) {
        out.end(F::StatusUnreadable);
        return out.ok() ? 0 : 1;
    }

    // Text comes as UTF-8 from the code page the file names.
    unsetenv("MDBICONV");
    unsetenv("MDB_JET3_CHARSET");
    unsetenv("MDBOPTS");

    MdbHandle *mdb = mdb_open(path, MDB_NOFLAGS);
    if (!mdb) {
        messages.write(out);
        out.end(F::StatusNotJet);
        return out.ok() ? 0 : 1;
    }
    mdb_set_bind_size(mdb, BindSize);
    out.record(F::Database, number(mdb->f->jet_version) + ' ' + number(mdb->f->code_page) + ' ' +
                                number(mdb->fmt->pg_size) + ' ' + number(info.st_size));
    if (!mdb_read_catalog(mdb, MDB_TABLE)) {
        messages.write(out);
        mdb_close(mdb);
        out.end(F::StatusNoCatalog);
        return out.ok() ? 0 : 1;
    }
    for (unsigned int i = 0; i < mdb->num_catalog && out.ok(); ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry))
            readTable(out, entry);
    }
    mdb_close(mdb);
    messages.write(out);
    out.end(F::StatusRead);
    return out.ok() ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 1 + F::ArgumentCount) {
        std::fputs("usage: ftconfig-jetread DATABASE\n", stderr);
        return 2;
    }
    return read(argv[1]);
}
