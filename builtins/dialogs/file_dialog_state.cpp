/*
 * Keeps the state the file dialogs share and does the text work on their filters, which are label
 * and pattern pairs split by bars. Pairs count from 1.
 */
#include "builtins/dialogs/file_dialog_state.h"

#include <QStringList>

FileDialogState &TheFileDialogState() {
    static FileDialogState state;
    return state;
}

QString FilterPattern(const QString &filter, int pair) {
    if (pair < 1) return {};
    const QStringList parts = filter.split(u'|');
    // In "Text|*.txt|All|*.*" pair 1 is part 1, "*.txt", and pair 2 is part 3, "*.*".
    const qsizetype at = qsizetype(pair) * 2 - 1;
    return at < parts.size() ? parts[at] : QString();
}

QString FirstFilterPattern(const QString &filter) {
    const qsizetype bar = filter.indexOf(u'|');
    if (bar < 0) return QStringLiteral("*.*");
    const qsizetype end = filter.indexOf(u'|', bar + 1);
    return filter.mid(bar + 1, end < 0 ? -1 : end - bar - 1);
}

QString NameForFilter(const QString &filter, int pair, const QString &typed) {
    const QString pattern = FilterPattern(filter, pair);
    // With one dot in the pattern, "a.txt" and "*.jpg" give "a.jpg". A pattern such as
    // "*.jpg;*.gif" replaces the name whole.
    if (pattern.count(u'.') == 1 && !typed.isEmpty()) {
        const qsizetype dot = typed.lastIndexOf(u'.');
        return (dot < 0 ? typed : typed.left(dot)) + pattern.mid(pattern.indexOf(u'.'));
    }
    return pattern;
}

int FilterPairForName(const QString &filter, const QString &name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    // At most four characters are compared, dot included, so ".jpeg" is sought as ".jpe".
    const QString extension = (dot < 0 ? name : name.mid(dot)).left(4);
    if (extension.isEmpty()) return 0;
    for (int pair = 1;; ++pair) {
        const QString pattern = FilterPattern(filter, pair);
        // An empty pattern marks the end of the list and stops the loop.
        if (pattern.isEmpty()) return 0;
        if (pattern.contains(extension, Qt::CaseInsensitive)) return pair;
    }
}

QString FolderOfChosenPath(const QString &path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0) return {};
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}
