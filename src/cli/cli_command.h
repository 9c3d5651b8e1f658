#pragma once

#include <QJsonDocument>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>

struct DataPaths;

// Options and positional arguments of one command-line call, after the
// command words. "--name value" options, "--flag" switches.
class CliArgs
{
public:
    explicit CliArgs(QStringList args)
        : m_args(std::move(args))
    {
    }

    bool has(const QString &flag) const;
    QString value(const QString &option, const QString &fallback = {}) const;
    // Arguments that are neither options nor their values.
    QStringList positional(const QStringList &optionsWithValue) const;
    const QStringList &all() const { return m_args; }

private:
    QStringList m_args;
};

struct CliContext
{
    QString dataRoot; // native directory given by --data-root
    CliArgs args;
    QTextStream &out;
    QTextStream &err;

    // Data paths whose DataPath names the data root (legacy form, trailing backslash).
    DataPaths dataPaths() const;
    void printJson(const QJsonDocument &doc) const;
    // One-line failure message; returns the exit status to hand back.
    int fail(const QString &message) const;
};

using CliHandler = std::function<int(CliContext &)>;

struct CliCommand
{
    QStringList words; // for example {"dump", "users"}
    QString usage;     // arguments after the words
    QString summary;
    CliHandler run;
};

// Commands register themselves from their own source file:
//   static const CliRegistration reg{{{"dump", "users"}, "", "...", &dumpUsers}};
class CliRegistration
{
public:
    explicit CliRegistration(CliCommand command);
    static const QList<CliCommand> &commands();
};
