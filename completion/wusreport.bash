# Bash completion for wusreport and wustool: their options, the values of
# the options that take paths, WUS files and folders as arguments, and
# wustool's commands. Installed under both names in
# share/bash-completion/completions; plain bash, without bash-completion's
# helpers, so that sourcing this file is enough.

# Adds to COMPREPLY the words that compgen "$@" gives, one a line, so that
# names with blanks stay whole.
_wus_reply() {
  mapfile -t -O "${#COMPREPLY[@]}" COMPREPLY < <(compgen "$@")
}

# Folders, and files ending in .wus in any letter case.
_wus_inputs() {
  _wus_reply -d -- "$1"
  _wus_reply -f -X '!*.[wW][uU][sS]' -- "$1"
}

_wusreport() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
  COMPREPLY=()
  # "--output=PATH" reaches here as "--output" "=" "PATH".
  if [[ $cur == = ]]; then
    prev=${COMP_WORDS[COMP_CWORD-1]}
    cur=
  elif [[ $prev == = && $COMP_CWORD -ge 2 ]]; then
    prev=${COMP_WORDS[COMP_CWORD-2]}
  fi
  case $prev in
    -o | --output)
      _wus_reply -f -- "$cur"
      return
      ;;
    -j | --jobs)
      _wus_reply -W "1 2 4 8 16 32" -- "$cur"
      return
      ;;
  esac
  if [[ $cur == -* ]]; then
    _wus_reply -W "-o --output= -q --quiet --strict --html -j --jobs= --progress -h --help
      --version --" -- "$cur"
    # An option is no file name: "--output=" is not quoted, and stays open.
    compopt +o filenames 2>/dev/null
    [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]] && compopt -o nospace 2>/dev/null
    return
  fi
  _wus_inputs "$cur"
}

_wustool() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
  COMPREPLY=()
  if [[ $COMP_CWORD -eq 1 ]]; then
    _wus_reply -W "dump make sample --help --version" -- "$cur"
    return
  fi
  case ${COMP_WORDS[1]} in
    dump)
      if [[ $cur == -* ]]; then _wus_reply -W "--help" -- "$cur"; else _wus_inputs "$cur"; fi
      ;;
    make)
      if [[ $cur == -* ]]; then
        _wus_reply -W "--help" -- "$cur"
      elif [[ $COMP_CWORD -eq 2 ]]; then
        _wus_reply -d -- "$cur"
        _wus_reply -f -X '!*.[jJ][sS][oO][nN]' -- "$cur"
      else
        _wus_inputs "$cur"
      fi
      ;;
    sample)
      case $prev in
        --seed | --files | --players | --weapons | --hits | --version | --distinct-players)
          return
          ;;
      esac
      if [[ $cur == -* ]]; then
        _wus_reply -W "--seed --files --players --weapons --hits --version --distinct-players
          --help" -- "$cur"
      else
        _wus_reply -d -- "$cur"
      fi
      ;;
  esac
}

complete -o filenames -F _wusreport wusreport
complete -o filenames -F _wustool wustool
