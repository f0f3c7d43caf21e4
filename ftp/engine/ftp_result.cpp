#include "ftp_result.h"

namespace ftp_result {

int for_reply(int reply_code) {
    switch (reply_code) {
    case 421:
        return service_closing;
    case 425:
        return cannot_connect;
    case 426:
        return connection_closed;
    case 450:
    case 550:
        return action_not_taken;
    case 451:
        return local_fault;
    case 452:
        return insufficient_storage;
    case 500:
        return bad_command;
    case 501:
    case 553:
        return bad_file_name;
    case 502:
    case 504:
        return request_denied;
    case 530:
        return access_denied;
    case 532:
        return account_refused;
    case 552:
        return storage_exceeded;
    default:
        return reply_code >= 500 ? request_denied : general_error;
    }
}

} // namespace ftp_result
