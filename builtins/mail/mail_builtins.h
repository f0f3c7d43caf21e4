// The e-mail built-ins over the installed mail system: a message always goes to the user's
// own mail program to be seen and sent there. The arguments arrive last script argument
// first.
#pragma once

struct Symbol;

Symbol *bi_can_send_mail();
Symbol *bi_mail_logon(Symbol *window);
Symbol *bi_mail_logoff();
Symbol *bi_send_mail(Symbol *message, Symbol *window);
Symbol *bi_mail_addressbook(Symbol *message, Symbol *caption, Symbol *window);

// The answer of "can_send_mail", for the system information built-ins.
bool CanSendMail();
