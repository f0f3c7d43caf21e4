# Timed stages, sourced by scripts/test.sh and .ci/run: `stage NAME COMMAND...` runs a command as
# one stage; at exit, also after a failed stage, each stage's wall time, CPU seconds (of every
# process the script waited for) and compiler cache hits (of the cache CCACHE_DIR names, or the
# user's) are printed under the heading in stage_title.
stage_ticks=$(getconf CLK_TCK)

# CPU time, in clock ticks, of the children this shell has waited for.
children_cpu() {
    local stat
    read -r stat < /proc/$$/stat
    stat=${stat##*) }
    # From the state field on, cutime is the 14th field and cstime the 15th.
    awk '{ print $14 + $15 }' <<< "$stat"
}

# Hits and misses of the compiler cache so far, as "hits misses" ("- -" without ccache).
cache_counts() {
    if ! command -v ccache > /dev/null; then
        echo "- -"
        return
    fi
    ccache --print-stats 2> /dev/null | awk '
        $1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { hits += $2 }
        $1 == "cache_miss" { misses += $2 }
        END { print hits + 0, misses + 0 }'
}

# The stage running now: its name, and the clock, CPU time and cache counts at its start.
stage_lines=()
stage_name=""
stage_start=0
stage_cpu=0
stage_hits=0
stage_misses=0
end_stage() {
    local wall cpu hits misses rate=""
    wall=$((SECONDS - stage_start))
    cpu=$((($(children_cpu) - stage_cpu) / stage_ticks))
    read -r hits misses < <(cache_counts)
    if [ "$hits" != - ] && [ "$stage_hits" != - ]; then
        hits=$((hits - stage_hits))
        misses=$((misses - stage_misses))
    else
        hits=0 misses=0
    fi
    if [ $((hits + misses)) -gt 0 ]; then
        rate=$(printf '%d/%d (%d%%)' "$hits" $((hits + misses)) $((100 * hits / (hits + misses))))
    fi
    stage_lines+=("$(printf '%-28s %4dm%02ds %7d  %s' "$stage_name$1" $((wall / 60)) \
        $((wall % 60)) "$cpu" "$rate")")
    stage_name=""
}
print_stage_times() {
    local line
    [ -z "$stage_name" ] || end_stage " (failed)"
    printf '%-30s %8s %7s  %s\n' "${stage_title:-stages}" wall "CPU s" "compiler cache hits"
    for line in "${stage_lines[@]}"; do echo "  $line"; done
    printf '  %-28s %4dm%02ds %7d\n' total $((SECONDS / 60)) $((SECONDS % 60)) \
        $(($(children_cpu) / stage_ticks))
}
trap print_stage_times EXIT
stage() {
    stage_name=$1
    shift
    echo "== ${stage_title:-stages}: $stage_name"
    stage_start=$SECONDS
    stage_cpu=$(children_cpu)
    read -r stage_hits stage_misses < <(cache_counts)
    "$@"
    end_stage ""
}
