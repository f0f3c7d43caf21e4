// The CLIPS side of the rule benchmark, behind a plain C interface (CLIPS headers are C).
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Builds an environment with `rules` rules of which `matching` are activated by its facts.
void *clips_peer_create(int rules, int matching);
// One inference: reset (asserting the facts) and run; answers the number of rules fired.
long long clips_peer_infer(void *env);
void clips_peer_destroy(void *env);

#ifdef __cplusplus
}
#endif
