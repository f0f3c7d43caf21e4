// The engine's result codes (0 success, negative failure) and the mapping of server replies
// onto them.
#pragma once

namespace ftp_result {

constexpr int ok = 0;
constexpr int cancelled = -4;
constexpr int cannot_connect = -10;
constexpr int cannot_resolve = -11;
constexpr int user_refused = -12;
constexpr int password_refused = -13;
constexpr int access_denied = -14;
constexpr int general_error = -15;
constexpr int no_such_file = -16;
constexpr int insufficient_storage = -18;
constexpr int storage_exceeded = -19;
constexpr int connection_closed = -20;
constexpr int service_closing = -21;
constexpr int password_wanted = -22;
constexpr int action_not_taken = -23;
constexpr int local_fault = -24;
constexpr int bad_command = -25;
constexpr int bad_file_name = -26;
constexpr int listing_too_large = -27;
constexpr int account_refused = -28;
constexpr int request_denied = -29;
constexpr int transfer_timed_out = -30;
constexpr int no_answer = -31;
constexpr int socket_error = -500;

// The code for a reply that did not give the expected positive answer. Replies of the login
// (USER, PASS, ACCT) are mapped by the caller first, since 530 means a different refusal there.
int for_reply(int reply_code);

} // namespace ftp_result
