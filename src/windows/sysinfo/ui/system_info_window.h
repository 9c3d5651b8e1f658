#pragma once

#include <QWidget>

struct WindowContext;
class QMdiArea;
class QPlainTextEdit;
class QPushButton;

// The system information of this program: version, platform, data root and
// the databases of the active data folder. It stands in for the operating
// system's information program, which Linux does not have.
class SystemInfoWindow : public QWidget
{
    Q_OBJECT

public:
    SystemInfoWindow(const QStringList &lines, QWidget *parent = nullptr);

    // StartSysInfo: gathers the information and shows it; when it cannot be
    // gathered, tells "Systeminformationen sind momentan nicht verfügbar" and
    // opens nothing (null).
    static SystemInfoWindow *open(QMdiArea *area, WindowContext &context);

    QPlainTextEdit *text = nullptr;
    QPushButton *ok = nullptr;
};
