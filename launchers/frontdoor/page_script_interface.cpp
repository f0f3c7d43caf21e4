#include "launchers/frontdoor/page_script_interface.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

const QString kPageCallMarker = QStringLiteral("\u0001frontdoor\u0001");

namespace {

bool are_texts(const QJsonArray &call, int from, int count) {
    for (int i = from; i < from + count; ++i)
        if (!call.at(i).isString()) return false;
    return true;
}

std::string text_at(const QJsonArray &call, int i) {
    return call.at(i).toString().toStdString();
}

QString answer(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

QString DispatchPageCall(PageScriptTarget &target, const QString &message) {
    const QJsonArray call = QJsonDocument::fromJson(message.toUtf8()).array();
    if (call.isEmpty() || !call.at(0).isDouble()) return {};
    switch (call.at(0).toInt()) {
    case kExecuteId:
        if (call.size() != 5 || !are_texts(call, 1, 3) || !call.at(4).isDouble()) return {};
        return answer(target.Execute(text_at(call, 1), text_at(call, 2), text_at(call, 3),
                                     call.at(4).toInt()));
    case kSetLangId:
        if (call.size() != 2 || !are_texts(call, 1, 1)) return {};
        return answer(target.SetLangID(text_at(call, 1)));
    case kGetLangId:
        if (call.size() != 1) return {};
        return QString::fromUtf8(
            QJsonDocument(QJsonArray{QString::fromStdString(target.GetLangID())})
                .toJson(QJsonDocument::Compact));
    case kShowId:
        if (call.size() != 2 || !call.at(1).isDouble()) return {};
        return answer(target.Show(call.at(1).toInt()));
    case kQuitId:
        if (call.size() != 2 || !call.at(1).isDouble()) return {};
        return answer(target.Quit(call.at(1).toInt()));
    default:
        return {};
    }
}

QString PageShimScript(const QString &trusted_folder) {
    QFile file(QStringLiteral(":/frontdoor/page_shim.js"));
    file.open(QIODevice::ReadOnly);
    const QString folder =
        QString::fromUtf8(QJsonDocument(QJsonArray{trusted_folder}).toJson(QJsonDocument::Compact));
    return QString::fromUtf8(file.readAll()).replace(QStringLiteral("TRUSTED_FOLDER"), folder);
}
