/*
 * Gives each distinct name, compared without regard to case, one message id that lasts for the
 * life of the process.
 */
#include "platform/gui/message_ids.h"

#include <QString>

#include <map>
#include <mutex>

MessageId RegisterWindowMessage(const char *name) {
    static std::mutex lock;
    static std::map<QString, MessageId> registered;
    if (!name || !*name) return 0;
    QString key = QString::fromUtf8(name).toCaseFolded();
    std::lock_guard guard(lock);
    auto found = registered.find(key);
    if (found != registered.end()) return found->second;
    // Entries are never erased, so the map's size is the next free offset.
    MessageId next = WM_REGISTERED_FIRST + MessageId(registered.size());
    if (next > WM_REGISTERED_LAST) return 0;
    registered.emplace(key, next);
    return next;
}
