// The article list workbook, read through FreeXL in this process. The first
// byte chooses the layout (odd: the long list of 27 columns with a header row,
// even: the short list of ten), the rest is the workbook file.
#include "fuzz_data_root.h"

#include "import/import_record.h"
#include "import/workbook_sheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = FuzzDataRoot::file(QStringLiteral("VQ_MATDAT\\artlist.xls"));
    if (size < 1)
        return 0;
    const bool extraFields = data[0] & 1;
    FuzzDataRoot::write(path, data + 1, size - 1);
    WorkbookSheetReader::readFirstSheet(
        path, extraFields ? ImportRecord::FieldCount : ImportRecord::BaseFieldCount,
        extraFields ? 1 : 0);
    return 0;
}
