/*
 * Leads the user from having no path file to having one that names a data root. A loop shows a
 * modal offer until a folder is accepted or the user quits. A missing or empty folder is first
 * filled by the command-line tool, run as a child process. The path file is written last, so it
 * never names a folder whose build reported an error.
 */
#include "shell/ui/first_start.h"

#include "admin/data_root_setup.h"
#include "kit/message_box_port.h"
#include "store/message_texts.h"
#include "store/path_file.h"
#include "store/program_files.h"

#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

QString language()
{
    // A system language other than German gets the English texts.
    return QLocale().language() == QLocale::German ? u".GER"_s : u".ENG"_s;
}

QString text(MessageTexts::Entry entry)
{
    return MessageTexts::builtIn(entry, language());
}

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

void tell(QWidget *parent, const QString &message)
{
    QMessageBox box(QMessageBox::Warning, text(MessageTexts::FirstStartTitle), message,
                    QMessageBox::Ok, parent);
    KeepTitleWhole(box);
    box.exec();
}

// Builds the data root with the command-line tool beside this program, while
// a progress window keeps the screen alive; the tool's message when it fails.
QString build(QWidget *parent, const QString &tool, const QString &target)
{
    // Minimum and maximum are both 0, which makes Qt show a busy bar without a percentage.
    QProgressDialog progress(text(MessageTexts::FirstStartBuilding).arg(native(target)), {}, 0, 0,
                             parent);
    progress.setWindowTitle(text(MessageTexts::FirstStartTitle));
    progress.setCancelButton(nullptr);
    progress.setMinimumDuration(0);
    progress.setWindowModality(Qt::ApplicationModal);
    progress.show();

    QProcess process;
    process.setProgram(tool);
    process.setArguments({u"init-dataroot"_s, target});
    // A tool that tries to read input meets end of file at once instead of waiting behind the
    // progress window.
    process.setStandardInputFile(QProcess::nullDevice());
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // Needed beside finished, which Qt does not emit for a process that could not be started.
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    process.start();
    // A start that fails at once has sent its signal before the loop runs; entering the loop then
    // would wait for ever.
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    if (process.error() == QProcess::FailedToStart)
        return u"%1: %2"_s.arg(native(process.program()), process.errorString());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString said = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        // Only the last line of the error output is passed on: "a", line feed, "b" gives "b".
        // Without output Qt's own error text is used.
        return said.isEmpty() ? process.errorString() : said.split(u'\n').last();
    }
    return {};
}

} // namespace

namespace FirstStart {

QString offerDataRoot(QWidget *parent, const QString &tool)
{
    const QString cli = tool.isEmpty() ? ProgramFiles::besideThisProgram(u"ftconfig-cli"_s) : tool;
    const QString pathFileFolder = UserPathFileFolder();
    // Lives outside the loop, so a choice made in one round is still the target in the next.
    QString target = DefaultUserDataRoot();
    for (;;) {
        QMessageBox offer(
            QMessageBox::Question, text(MessageTexts::FirstStartTitle),
            text(MessageTexts::FirstStartOffer).arg(native(pathFileFolder), native(target)),
            QMessageBox::NoButton, parent);
        QPushButton *create =
            offer.addButton(text(MessageTexts::FirstStartCreate), QMessageBox::AcceptRole);
        QPushButton *choose =
            offer.addButton(text(MessageTexts::FirstStartChoose), QMessageBox::ActionRole);
        QPushButton *quit =
            offer.addButton(text(MessageTexts::FirstStartQuit), QMessageBox::RejectRole);
        offer.setDefaultButton(create);
        offer.setEscapeButton(quit);
        KeepTitleWhole(offer);
        offer.exec();
        if (offer.clickedButton() == choose) {
            const QString chosen = QFileDialog::getExistingDirectory(
                parent, text(MessageTexts::FirstStartChooseTitle), QDir::homePath());
            if (chosen.isEmpty())
                continue;
            // A chosen folder goes straight to the check below; the user does not have to press
            // the create button as well.
            target = QDir::cleanPath(chosen);
        } else if (offer.clickedButton() != create) {
            return {};
        }

        switch (DataRootSetup::folderState(target)) {
        case DataRootSetup::FolderState::DataRoot:
            break; // taken as it is
        case DataRootSetup::FolderState::Other:
            tell(parent, text(MessageTexts::FirstStartFolderNotEmpty).arg(native(target)));
            // Back to the default folder, so the next offer does not name the refused one.
            target = DefaultUserDataRoot();
            continue;
        case DataRootSetup::FolderState::Missing:
        case DataRootSetup::FolderState::Empty:
            if (const QString problem = build(parent, cli, target); !problem.isEmpty()) {
                tell(parent,
                     text(MessageTexts::FirstStartFailed).arg(native(target)) + u'\n' + problem);
                // The target stays, so the next offer lets the user try the same folder again.
                continue;
            }
            break;
        }
        if (const WriteResult written = WritePathFile(pathFileFolder, target); !written.ok) {
            tell(parent, MessageTexts::builtIn(MessageTexts::FileNotWritten, language()) + u'\n' +
                             written.path + u'\n' + written.error);
            // The caller gets the same empty result as after quitting, but a data root built above
            // stays on disk.
            return {};
        }
        return pathFileFolder;
    }
}

} // namespace FirstStart
