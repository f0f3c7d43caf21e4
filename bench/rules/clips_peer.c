/*
 * Feeds CLIPS generated rule and fact text: rule i matches only the fact of the same number, so a
 * reset and run fires each rule numbered below the matching count once.
 */
#include "clips_peer.h"

#include <clips.h>
#include <stdio.h>

void *clips_peer_create(int rules, int matching) {
    void *env = CreateEnvironment();
    char text[256];
    EnvBuild(env, "(defglobal ?*fired* = 0)");
    for (int i = 0; i < rules; ++i) {
        snprintf(text, sizeof text, "(defrule r%d (%s %d) => (bind ?*fired* (+ ?*fired* 1)))", i,
                 i < matching ? "hit" : "miss", i);
        EnvBuild(env, text);
    }
    for (int i = 0; i < matching; ++i) {
        snprintf(text, sizeof text, "(deffacts hit%d (hit %d))", i, i);
        EnvBuild(env, text);
    }
    return env;
}

long long clips_peer_infer(void *env) {
    EnvReset(env);
    /* A limit of -1 lets the run go on until no activation is left. */
    return EnvRun(env, -1);
}

void clips_peer_destroy(void *env) {
    DestroyEnvironment(env);
}
