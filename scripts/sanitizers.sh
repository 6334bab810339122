# Sourced by build.sh and test.sh for the sanitized build: what the sanitizers report
# and what they leave alone. A finding ends the test with an error; the only leaks
# passed over are those of Qt and the libraries under it (scripts/lsan.supp), which
# keep some allocations for the life of the process on purpose.
sanitizer_files=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1:strict_string_checks=0:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$sanitizer_files/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$sanitizer_files/ubsan.supp"
