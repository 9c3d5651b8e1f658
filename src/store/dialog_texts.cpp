#include "store/dialog_texts.h"

QString DialogTexts::text(const QString &section, int entry) const
{
    return m_sections.value(section).value(entry);
}

void DialogTexts::setText(const QString &section, int entry, const QString &text)
{
    m_sections[section].insert(entry, text);
}

bool DialogTexts::contains(const QString &section, int entry) const
{
    const auto it = m_sections.constFind(section);
    return it != m_sections.cend() && it->contains(entry);
}

void DialogTexts::clear()
{
    m_sections.clear();
}
