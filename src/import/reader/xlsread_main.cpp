// ftconfig-xlsread: reads the first sheet of a workbook and writes what it
// found to standard output in the format of workbook_reader_format.h: an
// Office Open XML workbook (a zip archive) with libzip and the XML reader of
// xlsx_reader.h, an Excel 97 workbook (BIFF8) with the reader of
// biff_reader.h, the older versions with FreeXL. It runs as a process of its
// own: a damaged workbook may crash a library, and then only this process ends.
#include "import/reader/biff_reader.h"
#include "import/reader/reader_output.h"
#include "import/reader/xlsx_reader.h"
#include "import/workbook_reader_format.h"

#include <freexl.h>
#include <zip.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace F = WorkbookReaderFormat;
using WorkbookReader::Output;

// FreeXL wants a close even after a failed open.
class Handle
{
public:
    Handle() = default;
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    ~Handle()
    {
        if (m_handle)
            freexl_close(m_handle);
    }
    // For one open call per Handle: a second one would overwrite the pointer, and the first
    // workbook would never be closed.
    const void **out() { return &m_handle; }
    const void *get() const { return m_handle; }

private:
    const void *m_handle = nullptr;
};

// Accepts the text only when the number uses it up entirely: "12x" is refused, as are a leading
// blank or plus sign and a value too large for int. After a refusal value may still have changed,
// so callers must test the result first.
bool parseInt(const char *text, int &value)
{
    const std::string_view s(text);
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    return error == std::errc() && end == s.data() + s.size();
}

// Writes one cell; returns whether it was written as empty.
bool writeCell(Output &out, const FreeXL_CellValue &cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        out.record(F::IntegerCell, std::to_string(cell.value.int_value));
        return false;
    case FREEXL_CELL_DOUBLE: {
        // The shortest form of a double needs at most 24 characters, so the conversion cannot run
        // out of room.
        char text[64];
        const auto result = std::to_chars(text, text + sizeof text, cell.value.double_value);
        out.record(F::NumberCell, std::string_view(text, std::size_t(result.ptr - text)));
        return false;
    }
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_TIME:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
        // A missing or empty text falls through to the empty record, and so counts as an empty key
        // when it stands in the first column.
        if (cell.value.text_value && *cell.value.text_value) {
            const bool date = cell.type == FREEXL_CELL_DATE || cell.type == FREEXL_CELL_DATETIME;
            out.record(date ? F::DateCell : F::TextCell, cell.value.text_value);
            return false;
        }
        break;
    default:
        break;
    }
    out.record(F::EmptyCell);
    return true;
}

// A file larger than this is refused unread.
constexpr std::uint64_t MaxFileSize = std::uint64_t(1) << 30;

// A regular file mapped into memory whole, read only: a workbook is read
// from memory, sector by sector without a system call each.
class MappedFile
{
public:
    MappedFile() = default;
    MappedFile(const MappedFile &) = delete;
    MappedFile &operator=(const MappedFile &) = delete;
    ~MappedFile()
    {
        if (m_data)
            ::munmap(m_data, m_size);
    }

    // False when the file cannot be read; tooLarge when it is beyond MaxFileSize.
    bool open(const char *path, bool &tooLarge)
    {
        const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        struct stat info;
        bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
        if (ok && std::uint64_t(info.st_size) > MaxFileSize) {
            tooLarge = true;
            ok = false;
        }
        if (ok && info.st_size > 0) {
            void *data = ::mmap(nullptr, std::size_t(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (data == MAP_FAILED) {
                ok = false;
            } else {
                m_data = data;
                m_size = std::size_t(info.st_size);
                // Read front to back, once.
                ::madvise(m_data, m_size, MADV_SEQUENTIAL);
            }
        }
        ::close(fd);
        return ok;
    }
    std::string_view bytes() const
    {
        return m_data ? std::string_view(static_cast<const char *>(m_data), m_size)
                      : std::string_view();
    }

private:
    void *m_data = nullptr;
    std::size_t m_size = 0;
};

int readXlsx(const char *path, int columns, int stopFrom, Output &out)
{
    int error = 0;
    zip_t *archive = zip_open(path, ZIP_RDONLY, &error);
    if (!archive) {
        out.end(F::StatusNotAWorkbook, F::XlsxDamagedArchive);
        return out.ok() ? 0 : 1;
    }
    XlsxReader::read(archive, columns, stopFrom, out);
    zip_discard(archive);
    return out.ok() ? 0 : 1;
}

// library: FreeXL reads every .xls workbook, as before our own reader (to
// compare the two).
int read(const char *path, int columns, int stopFrom, bool library)
{
    Output out;
    out.record(F::Header, F::Version);

    bool tooLarge = false;
    if (library) {
    } else if (MappedFile file; file.open(path, tooLarge)) {
        const std::string_view bytes = file.bytes();
        if (XlsxReader::looksLikeZip(bytes.data(), bytes.size()))
            return readXlsx(path, columns, stopFrom, out);
        if (BiffReader::read(bytes, columns, stopFrom, out))
            return out.ok() ? 0 : 1;
    } else if (tooLarge) {
        out.end(F::StatusTooLarge, F::XlsTooLarge);
        return out.ok() ? 0 : 1;
    }

    // Step 1: is it a readable workbook? Step 2: list its sheets.
    {
        struct stat info;
        Handle book;
        const int opened = stat(path, &info) == 0 && S_ISREG(info.st_mode)
                               ? freexl_open_info(path, book.out())
                               : FREEXL_FILE_NOT_FOUND;
        unsigned int biff = 0;
        if (opened != FREEXL_OK ||
            freexl_get_info(book.get(), FREEXL_BIFF_VERSION, &biff) != FREEXL_OK ||
            biff == FREEXL_UNKNOWN) {
            out.end(F::StatusNotAWorkbook, opened);
            return out.ok() ? 0 : 1;
        }
        unsigned int count = 0;
        bool listed = freexl_get_info(book.get(), FREEXL_BIFF_SHEET_COUNT, &count) == FREEXL_OK &&
                      count > 0 && count != FREEXL_UNKNOWN;
        for (unsigned int i = 0; listed && i < count && i < 0xFFFF; ++i) {
            const char *name = nullptr;
            listed = freexl_get_worksheet_name(book.get(), static_cast<unsigned short>(i), &name) ==
                     FREEXL_OK;
            if (listed)
                out.record(F::Sheet, name ? name : "");
        }
        if (!listed) {
            out.end(F::StatusNoInformation, FREEXL_OK);
            return out.ok() ? 0 : 1;
        }
    }

    // Step 3: read sheet 0.
    Handle book;
    const int opened = freexl_open(path, book.out());
    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    if (opened != FREEXL_OK || freexl_select_active_worksheet(book.get(), 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(book.get(), &rowCount, &columnCount) != FREEXL_OK) {
        out.end(F::StatusReadFailed, opened);
        return out.ok() ? 0 : 1;
    }
    for (unsigned int r = 0; r < rowCount && out.ok(); ++r) {
        out.record(F::Row);
        bool firstEmpty = true;
        for (int c = 0; c < columns; ++c) {
            FreeXL_CellValue cell;
            if (c >= columnCount ||
                freexl_get_cell_value(book.get(), r, static_cast<unsigned short>(c), &cell) !=
                    FREEXL_OK)
                cell.type = FREEXL_CELL_NULL;
            const bool empty = writeCell(out, cell);
            if (c == 0)
                firstEmpty = empty;
        }
        // The list ends at its first row without a key. The caller decides
        // that again on the texts; stopping here only spares it the rest.
        if (stopFrom >= 0 && r >= unsigned(stopFrom) && firstEmpty)
            break;
    }
    out.end(F::StatusRead, FREEXL_OK);
    return out.ok() ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    int columns = 0;
    int stopFrom = 0;
    const bool library = argc > 1 && std::string_view(argv[1]) == "--freexl";
    if (library) {
        --argc;
        ++argv;
    }
    if (argc != 1 + F::ArgumentCount || !parseInt(argv[2], columns) || columns < 1 ||
        columns > 256 || !parseInt(argv[3], stopFrom) || stopFrom < -1) {
        std::fputs("usage: ftconfig-xlsread [--freexl] WORKBOOK COLUMNS STOP_FROM_ROW\n"
                   "  --freexl  read an Excel 97 workbook with FreeXL, not with our reader\n",
                   stderr);
        return 2;
    }
    return read(argv[1], columns, stopFrom, library);
}
