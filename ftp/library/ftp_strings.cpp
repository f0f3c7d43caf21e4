#include "ftp_strings.h"

#include "platform/gui/ansi_text.h"
#include "platform/gui/resource_packs.h"

QString ftp_qstring(int id) {
    return load_resource_string(ftp_pack, static_cast<std::uint32_t>(id)).value_or(QString());
}

std::string ftp_string(int id) {
    return qstring_to_ansi(ftp_qstring(id));
}

QString ftp_format(int id, const QString &first, const QString &second) {
    QString text = ftp_qstring(id);
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'%' && i + 1 < text.size() &&
            (text[i + 1] == u'1' || text[i + 1] == u'2')) {
            out += text[i + 1] == u'1' ? first : second;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}
