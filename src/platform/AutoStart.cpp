// The XDG autostart entry: written and removed as a whole file, and read back only as far as
// needed to learn which program its Exec line runs.
#include "platform/AutoStart.h"

#include "storage/AppFolderChoice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace {

// The desktop-entry string escapes: the character after the backslash, and what it stands for.
constexpr std::pair<char16_t, char16_t> kStringEscapes[] = {
    {u's', u' '}, {u'n', u'\n'}, {u't', u'\t'}, {u'r', u'\r'}, {u'\\', u'\\'}};

// Undone before the Exec quoting rules apply; an unknown escape stands for its character.
QString UnescapeString(const QString& value) {
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        QChar c = value[i];
        if (c == u'\\' && i + 1 < value.size()) {
            c = value[++i];
            for (const auto& [escape, meaning] : kStringEscapes) {
                if (c == escape) {
                    c = meaning;
                    break;
                }
            }
        }
        text += c;
    }
    return text;
}

// Blanks stay as they are: the Exec value is quoted around them.
QString EscapeString(const QString& text) {
    QString value;
    for (QChar c : text) {
        const auto* escape = std::find_if(std::begin(kStringEscapes), std::end(kStringEscapes),
                                          [c](const auto& pair) { return pair.second == c; });
        if (c != u' ' && escape != std::end(kStringEscapes)) {
            value += u'\\';
            c = escape->first;
        }
        value += c;
    }
    return value;
}

// The first argument of an unescaped Exec value: a quoted argument loses its quotes and the
// backslashes before `"`, "`", "$" and "\"; "%%" stands for "%".
QString FirstExecArgument(const QString& exec) {
    QString argument;
    qsizetype i = 0;
    if (exec.startsWith(u'"')) {
        for (i = 1; i < exec.size() && exec[i] != u'"'; ++i) {
            if (exec[i] == u'\\' && i + 1 < exec.size()) {
                ++i;
            }
            argument += exec[i];
        }
    } else {
        argument = exec.section(u' ', 0, 0);
    }
    return argument.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

// The value of key "Exec" in group "Desktop Entry", or nothing.
std::optional<QString> ReadExecValue(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    bool inMainGroup = false;
    for (const QString& rawLine : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString line = rawLine.trimmed();
        if (line.startsWith(u'[')) {
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (inMainGroup && equals > 0 && line.left(equals).trimmed() == QLatin1String("Exec")) {
            return line.mid(equals + 1).trimmed();
        }
    }
    return std::nullopt;
}

} // namespace

QString AutoStartEntryPath() {
    // The configuration folder the applet's own folder is chosen from, so that both agree
    // (also without HOME, where the account's home folder stands in).
    return QString::fromStdString((UserConfigHome() / "autostart" / "Breezel.desktop").string());
}

QString DesktopExecValue(const QString& executable) {
    QString quoted;
    for (QChar c : executable) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') {
            quoted += u'\\';
        }
        quoted += c;
    }
    quoted.replace(QStringLiteral("%"), QStringLiteral("%%"));
    return EscapeString(u'"' + quoted + u'"');
}

bool AutoStartRunsExecutable(const QString& executable) {
    const std::optional<QString> exec = ReadExecValue(AutoStartEntryPath());
    return exec && FirstExecArgument(UnescapeString(*exec)) == executable;
}

bool WriteAutoStartEntry(const QString& executable) {
    const QString path = AutoStartEntryPath();
    if (!QDir().mkpath(QFileInfo(path).path())) {
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=Breezel\n"
                                         "Comment=Tray weather applet\n"
                                         "Exec=%1\n"
                                         "Terminal=false\n")
                              .arg(DesktopExecValue(executable));
    file.write(entry.toUtf8());
    return file.commit();
}

bool RemoveAutoStartEntry() {
    QFile file(AutoStartEntryPath());
    return !file.exists() || file.remove();
}
