#pragma once
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>
#include <sys/stat.h>

// The process's umask for the life of the object: a test sets the most open one (0) to see that
// the program narrows what it writes itself.
class Umask
{
public:
    explicit Umask(mode_t mask) : m_previous(::umask(mask)) {}
    ~Umask() { ::umask(m_previous); }
    Umask(const Umask &) = delete;
    Umask &operator=(const Umask &) = delete;

private:
    mode_t m_previous;
};

// The mode bits of a file or folder as the system keeps them (group and others included).
inline mode_t modeOf(const QString &path)
{
    struct stat st{};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 07777;
    return st.st_mode & 07777;
}

// Every file and folder under `root` (not `root` itself) that its owner's group or anyone else
// may read, write or enter, as "path (mode)" relative to `root`.
inline QStringList openToOthers(const QString &root)
{
    QStringList open;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (const mode_t mode = modeOf(path); mode & 077)
            open << QStringLiteral("%1 (%2)").arg(path.mid(root.size() + 1)).arg(mode, 4, 8, QLatin1Char('0'));
    }
    open.sort();
    return open;
}
