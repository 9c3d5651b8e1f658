#pragma once

#include "editors/settings_editor.h"
#include "import/import_options.h"
#include "import/import_run.h"

#include <array>

class ArticlePreviewModel;
class CancellableProgress;
class GridView;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The import window: the definition of the article import (format,
// record-type prefixes, column borders of the fixed-width list), a test run
// that reads the list into the preview and writes nothing, and the import
// into the master tables with its options. The import shows a progress bar
// with a cancel key; a cancelled import keeps the records written so far.
// The definition is saved before every test and import and on the chain keys.
class C501_Datenschnittstelle : public SettingsEditor
{
    Q_OBJECT

public:
    explicit C501_Datenschnittstelle(WindowContext &context, QWidget *parent = nullptr);
    ~C501_Datenschnittstelle() override;

    static Options editorOptions();

    // ImportFlag: the format option from the stored format; the border grid
    // is shown for the fixed-width list only.
    void importFlag();
    // The user chose a format option: 0 fixed width, 1 workbook.
    void chooseFormat(int option);
    // "Import nur testen": saves, clears the preview and reads the list into it.
    void testImport();
    // "Import in ZUNTAR": saves, clears the preview and imports the list.
    void runImport();

    bool handleKey(const QString &key) override;

    ArticlePreviewModel *previewModel() const { return m_preview; }
    // What the last import did (nothing before the first).
    const ImportRunResult &lastResult() const { return m_result; }
    // The options of an import as the controls set them.
    ImportOptions importOptions() const;

    // The controls, by the names the window gives them.
    QGroupBox *Frame3D1 = nullptr;
    std::array<QRadioButton *, 2> Opt1{}; // 0 fixed width, 1 workbook
    QCheckBox *Check3D1 = nullptr;        // remove the sort character
    QCheckBox *Check3D2 = nullptr;        // the cost basis given in Text1
    QCheckBox *Check3D3 = nullptr;        // extra fields (long workbook)
    QLineEdit *Text1 = nullptr;
    QPushButton *com3 = nullptr; // test run
    QPushButton *Com1 = nullptr; // import
    QLineEdit *Panel3D1 = nullptr;
    GridView *grid2 = nullptr; // the preview
    QLabel *BorderNote = nullptr;
    QLabel *ImportStatus = nullptr;

Q_SIGNALS:
    // An import starts: its progress, for whoever wants to follow or cancel it.
    void importStarted(CancellableProgress *progress);

protected:
    void setUp() override;
    void placeGrids() override;
    void valueChanged(int grid, int row, int column) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void toolbarInit();
    void setCaptions();
    void setTabOrders();
    void clearPreview();
    void showPreview(ArticleListRows rows, bool longForm);
    void showBorderNote();
    void sizePreviewColumns();
    void tellResult(const ImportRunResult &result);
    void setProgressText(const QString &text);
    QString c501(int entry) const;

    ArticlePreviewModel *m_preview = nullptr;
    QButtonGroup *m_formats = nullptr;
    ImportRunResult m_result;
    bool m_settingFormat = false;
    bool m_running = false;
};
