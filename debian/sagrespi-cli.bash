# bash completion for sagrespi-cli: commands, their options, annex names,
# month numbers and the values an option takes.

_sagrespi_cli() {
    local cur prev words cword
    _init_completion || return

    local commands="annex check demo export help info report-sample show"
    if ((cword == 1)); then
        COMPREPLY=($(compgen -W "$commands --help" -- "$cur"))
        return
    fi
    local command=${words[1]}

    case $prev in
    --month)
        COMPREPLY=($(compgen -W "01 02 03 04 05 06 07 08 09 10 11 12" -- "$cur"))
        return
        ;;
    --negatives)
        COMPREPLY=($(compgen -W "show invert" -- "$cur"))
        return
        ;;
    --expense)
        COMPREPLY=($(compgen -W "committed paid" -- "$cur"))
        return
        ;;
    --kinds)
        COMPREPLY=($(compgen -W "budget extra budget,extra none" -- "$cur"))
        return
        ;;
    --out)
        if [[ $command == export ]]; then
            _filedir -d
        else
            _filedir
        fi
        return
        ;;
    --earlier)
        _filedir -d
        return
        ;;
    --csv | --report)
        _filedir
        return
        ;;
    --entity | --unit | --link | --prefix | --size | --account | --destination)
        return
        ;;
    esac

    local options
    case $command in
    annex)
        if ((cword == 2)); then
            COMPREPLY=($(compgen -W "I II III IV V VI VII VIII IX X XII --help" -- "$cur"))
            return
        fi
        options="--month --entity --link --out --csv --account --destination --by-entity --negatives
                 --expense --cash-only --hide-cancellations --kinds --all-years --help"
        ;;
    check) options="--prefix --earlier --report --help" ;;
    demo) options="--size --force --help" ;;
    export)
        options="--month --entity --unit --out --no-initial --initial --not-consolidated --chart
                 --continue --stop --help"
        ;;
    info) options="--help" ;;
    report-sample) options="--out --list --help" ;;
    show) options="--csv --help" ;;
    *) return ;;
    esac

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
    elif [[ $command == check || $command == demo ]]; then
        _filedir -d
    elif [[ $command == show ]]; then
        _filedir
    else
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
    fi
} &&
    complete -F _sagrespi_cli sagrespi-cli
