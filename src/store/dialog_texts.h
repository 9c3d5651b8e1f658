#pragma once

#include <QHash>
#include <QString>

// Every caption, label, tooltip and message, addressed by section and entry
// ("A01", 53). Looking up an entry that was not read gives an empty text.
class DialogTexts
{
public:
    QString text(const QString &section, int entry) const;
    void setText(const QString &section, int entry, const QString &text);
    bool contains(const QString &section, int entry) const;
    void clear();

private:
    QHash<QString, QHash<int, QString>> m_sections;
};
