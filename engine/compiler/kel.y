/* The script language: grammar, precedences and the code each construct compiles to.
   One call of parse_statement parses one top-level line. Values on the parser's stack are
   code positions (expressions and statements), packed argument lists, counts and token
   values. */
%{
#include "code.h"
#include "codegen.h"
#include "compile_state.h"
#include "forms.h"
#include "resource.h"
#include "lexer.h"
#include "opcodes.h"
#include "parser.h"
#include "symbol.h"
#include "symbol_types.h"

#define YYINITDEPTH 1500
#define YYMAXDEPTH 1500

namespace {
int parse_result = 1;
}

extern int kellval;

int state_at_last_token = 0;

// The parser calls its scanner with its state at hand; the state is kept for the compiler
// state built-in.
int kel_lex_in_state(int state) {
    state_at_last_token = state;
    int t = next_token();
    kellval = token_value;
    return t;
}
#define kellex() kel_lex_in_state(yystate)

void kelerror(const char *message) { syntax_error(message); }

#define ACCEPT_LINE(r) do { parse_result = (r); YYACCEPT; } while (0)
%}

%define api.prefix {kel}
%expect 332
%define api.value.type {int}

%token TO 257 FROM 258 NEW 259 DONE_WITH_PAGE 260
%token NAME 261 CONSTANT 263
%token BUILTIN0 274 BUILTIN1 275 BUILTIN2 276 BUILTIN3 277 BUILTIN4 278 CAST 279
%token WHILE 280 IF 281 ELSE 282 BEGIN_KW 284 END_KW 285
%token FUNCTION 286 COMMAND 287 FUNC 288 COMMAND_KW 290
%token FORM 291 LOCAL 292 ARGUMENT 293 RETURN 294 READ 296 MESSAGE 297
%token ENABLE 299 DISABLE 300 TRACE 301 CALCULATOR 302 EXPERT 303
%token SCREEN 304 REPORT 305 MENU 306 DIALOG 307 PAGE 309 SET 310 CLEAR 311 REDRAW 312
%token HEADER 313 FOOTER 314 BODY 315 WIDTH 317 LENGTH 318 SIZE 319
%token ATTACH 320 DETACH 321 LHS 322 RHS 323 INPUT 324 OUTPUT 325
%token APPEND 326 GET 327 PUT 328 EOF_KW 329 DIRECT 330 RULE 332 RELATION 336
%token EXPAND 338 ALL 339 REMEMBER 340 FORGET 341 THEN 343 JUSTIFY 344
%token ARGREF 345 LOCALREF 346
%token OR 347 AND 348 GT 349 GE 350 LT 351 LE 352 EQ 353 NE 354 NOT 356

%precedence LOWEST
%left OR
%left AND
%left GT GE LT LE EQ NE
%left '+' '-'
%left '*' '/'
%right '^'
%precedence UNARY NOT
%precedence FUNCTION '@'

%start line

%%

line
    : %empty                      { ACCEPT_LINE(0); }
    | '\n'                        { ACCEPT_LINE(1); }
    | definition '\n'             { ACCEPT_LINE(1); }
    | statement '\n'              { gen(OP_STOP); ACCEPT_LINE(1); }
    | expression '\n'             { gen(OP_PRINT); gen(OP_STOP); ACCEPT_LINE(1); }
    | error                       { yyerrok; reset_statement_state(); ACCEPT_LINE(1); }
    ;

/* Definitions */

definition
    : FUNC def_name                 { begin_procedure($2, KIND_FUNCTION); }
      proc_header                   { gen2(OP_CREATELOC, $4); }
      statement                     { end_procedure($2); }
    | COMMAND_KW def_name           { begin_procedure($2, KIND_COMMAND); }
      proc_header                   { gen2(OP_CREATELOC, $4); }
      statement                     { end_procedure($2); }
    | FORM def_name                 { compile_screen_form(symbol_by_number($2)); }
    | RULE rule_def
    ;

def_name: NAME | FUNCTION | COMMAND ;

proc_header
    : newlines                      { $$ = 0; }
    | newlines declarations         { $$ = $2; }
    ;

declarations
    : declaration newlines              { $$ = $1; }
    | declarations declaration newlines { $$ = $1 + $2; }
    ;

declaration
    : LOCAL                         { set_declaring_locals(true); }
      local_list                    { set_declaring_locals(false); $$ = $3; }
    | ARGUMENT                      { set_declaring_args(true); }
      arg_list                      { set_declaring_args(false); $$ = 0; }
    ;

local_list: LOCALREF { $$ = 1; } | local_list ',' LOCALREF { $$ = $1 + 1; } ;
arg_list: ARGREF | arg_list ',' ARGREF ;

rule_def
    : NAME                          { begin_rule($1); }
      rule_attrs                    { define_current_rule(); }
      newlines IF                   { $$ = here(); }
      newlines '('                  { set_newline_significant(false); }
      expression                    { set_newline_significant(true); }
      ')'                           { begin_rule_action(); $$ = here(); }
      newlines THEN newlines statement { finish_rule($7, $14); }
    ;

rule_attrs
    : %empty
    | rule_attr                     { set_rule_attribute(0, $1); }
    | rule_attr rule_attr           { set_rule_attribute(0, $1); set_rule_attribute(1, $2); }
    ;

rule_attr: ',' { $$ = 0; } | ',' NAME { $$ = $2; } | ',' CONSTANT { $$ = $2; } ;

newlines: %empty | newlines '\n' ;

/* Statements */

statement
    : expression %prec LOWEST       { $$ = $1; gen(OP_POPFREE); }
    | RETURN %prec LOWEST           { if (!require_procedure_context("return")) YYERROR;
                                      $$ = here(); gen_direct_pops(); gen(OP_PROCRET); }
    | RETURN expression %prec LOWEST { if (!require_procedure_context("return")) YYERROR;
                                      $$ = $2; gen_direct_pops(); gen(OP_FUNCRET); }
    | RELATION NAME                 { $$ = here(); }
    | COMMAND %prec LOWEST          { $$ = here(); gen2(OP_CALL, $1); gen(0); }
    | COMMAND args %prec LOWEST     { $$ = args_start($2); gen2(OP_CALL, $1); gen(args_count($2)); }
    | MESSAGE message_list          { $$ = $2; }
    | ENABLE CALCULATOR opt_level   { $$ = $3; gen(OP_ENCALCULATOR); }
    | ENABLE EXPERT opt_level       { $$ = $3; gen(OP_ENEXPERT); }
    | ENABLE TRACE opt_level        { $$ = $3; gen(OP_ENABLETRACE); }
    | DISABLE TRACE                 { $$ = gen(OP_DISABLETRACE); }
    | DISABLE EXPERT                { $$ = gen(OP_DISEXPERT); }
    | DISABLE CALCULATOR            { $$ = gen(OP_DISCALCULATOR); }
    | WHILE                         { $$ = gen(OP_WHILECODE); gen(0); gen(0); }
      '(' expression ')'            { gen(OP_STOP); patch($2 + 1, here() - $2); }
      newlines statement            { gen(OP_STOP); patch($2 + 2, here() - $2); $$ = $2; }
    | if_then %prec LOWEST          { $$ = $1; }
    | if_then ELSE                  { patch($1 + 2, here() - $1); }
      newlines statement            { gen(OP_STOP); patch($1 + 3, here() - $1); $$ = $1; }
    | BEGIN_KW block END_KW         { $$ = $2; }
    | screen_statement
    ;

if_then
    : IF                            { $$ = gen(OP_IFCODE); gen(0); gen(0); gen(0); }
      '(' expression ')'            { gen(OP_STOP); patch($2 + 1, here() - $2); }
      newlines statement            { gen(OP_STOP); patch($2 + 3, here() - $2); }
      opt_newline                   { $$ = $2; }
    ;

opt_newline: %empty | '\n' ;

block: %empty { $$ = here(); } | block statement | block '\n' ;

opt_level: %empty { $$ = here(); gen_nil(); } | expression %prec LOWEST ;

message_list
    : expression %prec LOWEST       { gen(OP_PRMSG); }
    | message_list ',' expression %prec LOWEST { gen(OP_PRMSG); }
    ;

/* Screens, reports, dialogs and form data */

screen_statement
    : SET SCREEN area expression %prec LOWEST { $$ = $4; gen(OP_SETAREA); gen(SCREEN); gen($3); }
    | SET REPORT expression area expression %prec LOWEST
                                    { $$ = $3; gen(OP_SETAREA); gen(REPORT); gen($4); }
    | SET DIALOG expression area expression %prec LOWEST
                                    { $$ = $3; gen(OP_SETAREA); gen(DIALOG); gen($4); }
    | SET area expression %prec LOWEST { $$ = $3; gen(OP_SETAREA); gen(0); gen($2); }
    | SET REPORT expression PAGE page_spec { $$ = $3; gen2(OP_SETPAGESIZE, $5); }
    | CLEAR area                    { $$ = here(); gen(OP_CLEARAREA); gen(0); gen($2); }
    | CLEAR SCREEN area             { $$ = here(); gen(OP_CLEARAREA); gen(SCREEN); gen($3); }
    | CLEAR REPORT expression area  { $$ = $3; gen(OP_CLEARAREA); gen(REPORT); gen($4); }
    | CLEAR DIALOG expression area  { $$ = $3; gen(OP_CLEARAREA); gen(DIALOG); gen($4); }
    | DIRECT                        { $$ = gen(OP_DIRECTCODE); gen(0); gen(0); gen(0);
                                      patch($$ + 1, 4); enter_direct(); }
      statement newlines            { gen(OP_STOP); leave_direct(); patch($2 + 2, here() - $2); }
      direction                     { set_direction($6); }
      display                       { gen(OP_STOP); patch($2 + 3, here() - $2); $$ = $2; }
    | GET get_mark FORM expression %prec LOWEST { $$ = $2; gen2(OP_GETCODE, FORM); }
    | GET get_mark FORM expression get_source { $$ = $2; gen2(OP_GETCODE, FORM); gen(OP_POPDEV); }
    | GET get_mark opt_args         { $$ = $2; gen2(OP_GETCODE, -$3); }
    | GET get_mark opt_args get_source { $$ = $2; gen2(OP_GETCODE, -$3); gen(OP_POPDEV); }
    | GET get_mark opt_args FROM MENU expression %prec LOWEST { $$ = $2; gen2(OP_GETMENU, $3); }
    | PUT put_mark put_what         { $$ = $2; gen2(OP_PUTCODE, $3); }
    | PUT put_mark put_what put_target { $$ = $2; gen2(OP_PUTCODE, $3); gen(OP_POPDEV); }
    | APPEND put_mark put_what      { $$ = $2; gen2(OP_APPEND, $3); }
    | APPEND put_mark put_what put_target { $$ = $2; gen2(OP_APPEND, $3); gen(OP_POPDEV); }
    | REDRAW SCREEN                 { $$ = gen(OP_REDRAWCODE); }
    | DONE_WITH_PAGE                { $$ = gen(OP_DONEWITHPAGE); }
    ;

area: BODY { $$ = BODY; } | HEADER { $$ = HEADER; } | FOOTER { $$ = FOOTER; } ;
direction: FROM { $$ = FROM; } | TO { $$ = TO; } | NEW { $$ = NEW; } ;

page_spec
    : SIZE expression ',' expression %prec LOWEST { $$ = SIZE; }
    | WIDTH expression %prec LOWEST  { $$ = WIDTH; }
    | LENGTH expression %prec LOWEST { $$ = LENGTH; }
    ;

display
    : SCREEN                        { $$ = gen2(OP_PUSHSCREEN, direction()); }
    | REPORT expression %prec LOWEST { $$ = $2; gen2(OP_PUSHREPORT, direction()); }
    | DIALOG expression %prec LOWEST { $$ = $2; gen2(OP_PUSHDIALOG, direction()); }
    ;

get_mark: %empty { $$ = here(); set_direction(FROM); } ;
get_source: FROM display | display ;
opt_args: %empty { $$ = 0; } | args { $$ = args_count($1); } ;

put_mark: %empty { $$ = here(); set_direction(TO); } ;
put_what: FORM expression %prec LOWEST { $$ = FORM; } | opt_args { $$ = -$1; } ;
put_target
    : display
    | TO                            { set_direction(TO); } display
    | NEW                           { set_direction(NEW); } display
    ;

/* Expressions */

expression
    : NAME                          { $$ = gen2(OP_VARREF, $1); }
    | CONSTANT                      { $$ = gen2(OP_VARREF, $1); }
    | ARGREF                        { require_procedure_context("argument");
                                      $$ = gen2(OP_ARGPUSH, $1); }
    | LOCALREF                      { require_procedure_context("local");
                                      $$ = gen2(OP_LOCPUSH, $1); }
    | assignment
    | slot_op
    | FUNCTION %prec LOWEST         { $$ = gen2(OP_CALL, $1); gen(0); }
    | FUNCTION args %prec LOWEST    { $$ = args_start($2); gen2(OP_CALL, $1); gen(args_count($2)); }
    | expression FUNCTION expression %prec LOWEST { $$ = $1; gen2(OP_CALL, $2); gen(2); }
    | indirect_head %prec '@'       { end_indirect(0); }
    | indirect_head args %prec LOWEST { end_indirect(args_count($2)); }
    | BUILTIN0                      { $$ = gen2(OP_BLT, $1); }
    | BUILTIN1 expression %prec LOWEST { $$ = $2; gen2(OP_BLTIN, $1); }
    | BUILTIN2 expression ',' expression %prec LOWEST { $$ = $2; gen2(OP_BLTIN2, $1); }
    | BUILTIN3 expression ',' expression ',' expression %prec LOWEST
                                    { $$ = $2; gen2(OP_BLTIN3, $1); }
    | BUILTIN4 expression ',' expression ',' expression ',' expression %prec LOWEST
                                    { $$ = $2; gen2(OP_BLTIN4, $1); }
    | CAST expression %prec LOWEST  { $$ = $2; gen2(OP_CONVRT, $1); }
    | READ expression %prec LOWEST  { $$ = $2; gen_nil(); gen(OP_VARREAD); }
    | READ expression ',' expression %prec LOWEST { $$ = $2; gen(OP_VARREAD); }
    | EXPAND expand_spec            { $$ = $2; }
    | '['                           { $$ = gen(OP_DISEVENT); }
      expression ']'                { gen(OP_ENEVENT); $$ = $2; }
    | '(' expression ')'            { $$ = $2; }
    | expression '+' expression     { $$ = $1; gen(OP_ADD); }
    | expression '-' expression     { $$ = $1; gen(OP_SUB); }
    | expression '*' expression     { $$ = $1; gen(OP_MUL); }
    | expression '/' expression     { $$ = $1; gen(OP_DIV); }
    | expression '^' expression     { $$ = $1; gen(OP_POWER); }
    | '-' expression %prec UNARY    { $$ = $2; gen(OP_NEGATE); }
    | NOT expression                { $$ = $2; gen(OP_NOT); }
    | expression GT expression      { $$ = $1; gen(OP_GT); }
    | expression GE expression      { $$ = $1; gen(OP_GE); }
    | expression LT expression      { $$ = $1; gen(OP_LT); }
    | expression LE expression      { $$ = $1; gen(OP_LE); }
    | expression EQ expression      { $$ = $1; gen(OP_EQ); }
    | expression NE expression      { $$ = $1; gen(OP_NE); }
    | expression AND                { $$ = gen2(OP_ANDTEST, 0); }
      expression                    { patch($3 + 1, here() - ($3 + 2) + 1); gen(OP_AND); $$ = $1; }
    | expression OR                 { $$ = gen2(OP_ORTEST, 0); }
      expression                    { patch($3 + 1, here() - ($3 + 2) + 1); gen(OP_OR); $$ = $1; }
    | JUSTIFY %prec LOWEST          { $$ = here(); gen_nil(); gen(OP_JUSTINST); }
    | JUSTIFY expression %prec LOWEST { $$ = $2; gen(OP_JUSTINST); }
    | EOF_KW %prec LOWEST           { $$ = here(); gen_nil(); gen(OP_EOFCTL); }
    | EOF_KW expression %prec LOWEST { $$ = $2; gen(OP_EOFCTL); }
    ;

indirect_head: '@' expression %prec '@' { $$ = $2; begin_indirect(); } ;

args
    : expression %prec LOWEST       { $$ = pack_args($1, 1); }
    | args ',' expression %prec LOWEST { $$ = pack_args(args_start($1), args_count($1) + 1); }
    ;

assignment
    : NAME '=' expression %prec LOWEST     { $$ = $3; gen2(OP_VARPUSH, $1); gen(OP_ASSIGN); }
    | NAME '=' '=' expression %prec LOWEST { $$ = $4; gen2(OP_VARPUSH, $1); gen(OP_CASSIGN); }
    | ARGREF '=' expression %prec LOWEST   { require_procedure_context("argument");
                                             $$ = $3; gen2(OP_ARGPUSH, $1); gen(OP_ASSIGN); }
    | ARGREF '=' '=' expression %prec LOWEST { require_procedure_context("argument");
                                             $$ = $4; gen2(OP_ARGPUSH, $1); gen(OP_CASSIGN); }
    | LOCALREF '=' expression %prec LOWEST { require_procedure_context("local");
                                             $$ = $3; gen2(OP_LOCPUSH, $1); gen(OP_ASSIGN); }
    | LOCALREF '=' '=' expression %prec LOWEST { require_procedure_context("local");
                                             $$ = $4; gen2(OP_LOCPUSH, $1); gen(OP_CASSIGN); }
    | ATTACH FUNCTION attach_kind NAME     { $$ = gen2($3, $2); gen($4); }
    | DETACH attach_kind NAME              { $$ = gen2($2, 0); gen($3); }
    ;

attach_kind
    : INPUT { $$ = OP_INPATTACH; } | OUTPUT { $$ = OP_OUTATTACH; }
    | LHS { $$ = OP_LHSATTACH; }   | RHS { $$ = OP_RHSATTACH; }
    ;

slot_op
    : REMEMBER opt_expr ',' expression ',' expression slot_tail { $$ = $2; gen(OP_REMREL); }
    | FORGET opt_expr ',' expression ',' expression %prec LOWEST { $$ = $2; gen(OP_FGTREL); }
    ;

opt_expr: %empty { $$ = here(); gen_nil(); } | expression %prec LOWEST ;

slot_tail
    : %empty %prec LOWEST           { gen_nil(); gen_nil(); gen_nil(); }
    | ',' opt_expr %prec LOWEST     { gen_nil(); gen_nil(); }
    | ',' opt_expr ',' opt_expr %prec LOWEST { gen_nil(); }
    | ',' opt_expr ',' opt_expr ',' opt_function
    ;

opt_function: %empty { gen_nil(); } | FUNCTION { gen2(OP_VARPUSH, $1); } ;

expand_spec
    : opt_all opt_side rule_kind opt_expr ',' expression ',' expression expand_function
                                    { $$ = $1; gen(OP_EXPREL); }
    ;

opt_all: %empty { $$ = here(); gen_nil(); } | ALL { $$ = gen2(OP_VARPUSH, $1); } ;
opt_side: %empty { gen_nil(); } | LHS { gen2(OP_VARPUSH, $1); } | RHS { gen2(OP_VARPUSH, $1); } ;
rule_kind: RULE { gen2(OP_VARPUSH, $1); } | RELATION { gen2(OP_VARPUSH, $1); } ;
expand_function: %empty %prec LOWEST { gen_nil(); } | ',' FUNCTION { gen2(OP_VARPUSH, $2); } ;

%%

int parser_state() { return state_at_last_token; }

// Between statements the parser waits in its start state; inside one it is reading a
// statement, a definition or an expression.
int parser_state_message(int state) {
    if (state < 0 || state >= YYNSTATES) return -1;
    return state == 0 ? 0 : 1;
}

int parse_statement() {
    int line_start = code_start();
    parse_result = 1;
    if (kelparse() != 0) {
        reset_statement_state();
        set_code_start(line_start);
        set_code_write_position(line_start);
        return 1;
    }
    return parse_result;
}
