# Our INI reader and writer against the system's own profile functions, a peer we did not
# write: every value of a corpus of tricky files read both ways, and a settings file written
# key by key through the system compared byte for byte with ours.

CROSSCHECK=$E2E_BUILD_DIR/tests/e2e/ini/e2e_ini_crosscheck.exe
out=$(w64 "$CROSSCHECK" "$(winpath "$E2E_TMP/inicheck")" 2>&1 | tr -d '\r')
while IFS= read -r line; do
  case $line in
    PASS\ *) e2e_pass "${line#PASS }" ;;
    FAIL\ *) e2e_fail "${line#FAIL }" ;;
  esac
done <<<"$out"
[ -n "$out" ] || e2e_fail "the cross-check ran" "no output"
