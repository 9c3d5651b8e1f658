// ftconfig-cli dump table-layout: the table layout and view settings
// (VQ_INIT\USER\config.cfi) as the reader leaves them, with the derived colour.
#include "cli/cli_command.h"
#include "store/colour_scheme.h"
#include "store/data_paths.h"
#include "store/legacy_path.h"
#include "store/table_layout_file.h"
#include "store/table_layout_settings.h"
#include "store/vb_colour.h"

#include <QFileInfo>
#include <QJsonObject>

namespace {

int dumpTableLayout(CliContext &context)
{
    // This command insists on a data root; an empty one gets its own message instead of the one
    // for a missing directory.
    if (context.dataRoot.isEmpty())
        return context.fail(QStringLiteral("dump table-layout needs --data-root DIR"));
    if (!QFileInfo(context.dataRoot).isDir())
        return context.fail(QStringLiteral("data root does not exist: ") + context.dataRoot);

    const DataPaths paths = context.dataPaths();
    TableLayoutSettings layout;
    // The reader's false result is reported as a missing file, with the resolved path so that the
    // place actually searched is visible.
    if (!ReadTableLayout(layout, paths.DataPath))
        return context.fail(QStringLiteral("no table layout file: ") +
                            LegacyPath::resolve(TableLayoutPath(paths.DataPath)));

    // The section colour the program derives from the settings read.
    const QColor section =
        SectionColourOf(layout.Hintergrundfarbe, VbColour::toColor(BaseColourValue))
            .value_or(VbColour::toColor(SectionColourOn));
    QJsonObject json = LineLayout::toJson(tableLayoutLayout(layout));
    // This key is computed, not read: it comes from the background colour, or from SectionColourOn
    // when SectionColourOf gives no value. The colour is converted back from QColor for
    // VbColour::format, and the key is added after the layout's own fields, so it would replace
    // one of the same name.
    json.insert(QStringLiteral("SectionColor"), VbColour::format(VbColour::fromColor(section)));
    context.printJson(QJsonDocument(json));
    return 0;
}

const CliRegistration reg{CliCommand{{QStringLiteral("dump"), QStringLiteral("table-layout")},
                                     QString(),
                                     QStringLiteral("table layout and view settings as JSON"),
                                     &dumpTableLayout}};

} // namespace
