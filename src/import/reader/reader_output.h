#pragma once

// The writing side of the workbook reader's output (workbook_reader_format.h):
// the records go to standard output in blocks, or into a text when the reader
// runs inside another program (the fuzz target).
#include "import/workbook_reader_format.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace WorkbookReader {

class Output
{
public:
    Output() = default;
    // Collects the records in the text instead of writing them out.
    explicit Output(std::string *collect)
        : m_collect(collect)
    {
    }
    Output(const Output &) = delete;
    Output &operator=(const Output &) = delete;

    // Appends one record to the bytes.
    static void format(std::string &bytes, char tag, std::string_view payload = {})
    {
        bytes += tag;
        bytes += std::to_string(payload.size());
        bytes += ':';
        bytes += payload;
        bytes += '\n';
    }

    void record(char tag, std::string_view payload = {})
    {
        format(m_bytes, tag, payload);
        if (m_bytes.size() >= 1 << 16)
            flush();
    }
    // Records made beforehand (format() below), taken over as they are.
    void append(std::string_view records)
    {
        m_bytes += records;
        if (m_bytes.size() >= 1 << 16)
            flush();
    }
    void end(const char *status, int code)
    {
        record(WorkbookReaderFormat::End, std::string(status) + ' ' + std::to_string(code));
        flush();
    }
    bool ok() const { return m_ok; }

private:
    void flush()
    {
        if (m_collect)
            *m_collect += m_bytes;
        else if (m_ok && !m_bytes.empty())
            m_ok = std::fwrite(m_bytes.data(), 1, m_bytes.size(), stdout) == m_bytes.size() &&
                   std::fflush(stdout) == 0;
        m_bytes.clear();
    }

    std::string *m_collect = nullptr;
    std::string m_bytes;
    bool m_ok = true;
};

} // namespace WorkbookReader
