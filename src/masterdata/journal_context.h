#pragma once

#include <QString>

// Who makes a change and where: every journal entry carries it. The program
// shell sets it once after the sign-in (and anew when the user changes), the
// command-line tool at its start with the command's name; a window that
// writes names itself as the source of its own entries (withSource).
struct JournalContext
{
    QString user;   // the signed-in user; empty for the command-line tool
    QString osUser; // the operating system's user
    QString host;   // the host name of the workstation
    QString source; // the window code ("C300") or command ("ftconfig-cli import")

    // A context with the operating system's user and host name filled in.
    static JournalContext fromSystem(const QString &user, const QString &source);

    // The context of the running program; fromSystem({}, {}) until set.
    static JournalContext current();
    static void setCurrent(const JournalContext &context);

    // This context with another source.
    JournalContext withSource(const QString &otherSource) const
    {
        JournalContext c = *this;
        if (!otherSource.isEmpty())
            c.source = otherSource;
        return c;
    }
};
