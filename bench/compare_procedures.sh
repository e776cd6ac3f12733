#!/bin/bash
# Same rows from an earlier and the current body of selectable procedures, on a copy of a
# year's database: for every month, the earlier body's rows against the current body's,
# in order (diff of isql's output). Prints one line per procedure and month with the row
# counts and seconds of each body; exits 1 when any month differs.
#
# Usage: bench/compare_procedures.sh DATABASE [REV] [NAME ...]
#   REV   the commit holding the earlier bodies (default: main)
#   NAME  CVS, CVE, DESPESA_NIVEL, SPX_CV_IN13_TC10, SPX_CV_IN14_TC06, SPX_CV_IN14_TC11,
#         SPX_CV_IN14_TC16 (default: CVS DESPESA_NIVEL)
# The copy gets index statistics first, as a restored database has them, so that the
# earlier bodies finish in reasonable time; statistics change plans, never rows.
set -euo pipefail

db=${1:?usage: compare_procedures.sh DATABASE [REV] [NAME ...]}
rev=${2:-main}
shift $(( $# >= 2 ? 2 : 1 ))
names=("$@")
[ ${#names[@]} -gt 0 ] || names=(CVS DESPESA_NIVEL)

root=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
user=${TCECV_DB_USER:-EWIDGKN1}
password=${TCECV_DB_PASSWORD:-wubn}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$db" "$work/year.fdb"
chmod u+w "$work/year.fdb"

isql() { isql-fb -q -user "$user" -password "$password" -ch WIN1252 "$work/year.fdb" "$@"; }

source_of() { # NAME -> the script that holds it
    case $1 in
        DESPESA_NIVEL) echo db/schema/04_procedures.sql ;;
        *) echo sql/procedures/tcecv_procedures.sql ;;
    esac
}

# One procedure's CREATE statement out of a script, renamed to NEWNAME.
extract() { # TEXT-FILE NAME NEWNAME
    awk -v name="$2" -v new="$3" '
        $0 ~ "^CREATE OR ALTER PROCEDURE " name " \\(" { on = 1; sub(name " \\(", new " (") }
        on { print }
        on && /^END\^/ { exit }' "$1"
}

{
    echo "SET TERM ^ ;"
    for name in "${names[@]}"; do
        file=$(source_of "$name")
        git -C "$root" show "$rev:$file" > "$work/old.sql"
        extract "$work/old.sql" "$name" "${name}_OLD"
        extract "$root/$file" "$name" "$name"
    done
    echo "SET TERM ; ^"
    echo "COMMIT;"
} > "$work/install.sql"
# The current program procedures as a whole, so that the new bodies see each other.
isql -i "$root/sql/procedures/tcecv_procedures.sql" > /dev/null
isql -i "$work/install.sql" > /dev/null

isql > /dev/null <<'SQL'
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE N VARCHAR(63);
BEGIN
  FOR SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :N DO
    EXECUTE STATEMENT 'SET STATISTICS INDEX "' || N || '"';
END^
SET TERM ; ^
COMMIT;
SQL

year=$(echo "SET HEADING OFF; SELECT FIRST 1 MEXER FROM CADCLI;" | isql | tr -d ' \n')

call_of() { # NAME PROC MONTH -> the SELECT for that month
    local first last
    first=$(printf "%s-%02d-01" "$year" "$3")
    last=$(date -d "$first +1 month -1 day" +%F)
    case $1 in
        CVS | DESPESA_NIVEL) echo "SELECT * FROM $2('$first', '$last');" ;;
        CVE) echo "SELECT * FROM $2('EI', NULL, '$first', '$last'); SELECT * FROM $2('EF', '362', '$first', '$last'); SELECT * FROM $2('FM', NULL, '$first', '$last');" ;;
        SPX_CV_IN13_TC10) echo "SELECT * FROM $2('A', '', ''); SELECT * FROM $2('B', '', '');" ;;
        *) echo "SELECT * FROM $2('', '');" ;;
    esac
}

months() { # year-end procedures have no month
    case $1 in CVS | CVE | DESPESA_NIVEL) seq 1 12 ;; *) echo 12 ;; esac
}

status=0
printf "%-18s %5s %8s %8s %9s %9s  %s\n" procedure month "old rows" "new rows" "old s" "new s" result
for name in "${names[@]}"; do
    for m in $(months "$name"); do
        for side in old new; do
            proc=$name
            [ $side = old ] && proc=${name}_OLD
            start=$(date +%s.%N)
            echo "SET HEADING OFF; $(call_of "$name" "$proc" "$m")" | isql > "$work/$side.txt"
            end=$(date +%s.%N)
            eval "${side}_s=\$(echo \"\$end - \$start\" | bc)"
            eval "${side}_rows=\$(grep -c . \"\$work/$side.txt\" || true)"
        done
        if diff -q "$work/old.txt" "$work/new.txt" > /dev/null; then
            result=same
        else
            result=DIFFERENT
            status=1
            diff "$work/old.txt" "$work/new.txt" | head -20
        fi
        printf "%-18s %5d %8d %8d %9.2f %9.2f  %s\n" "$name" "$m" "$old_rows" "$new_rows" "$old_s" "$new_s" "$result"
    done
done
exit $status
