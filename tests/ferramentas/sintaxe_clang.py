#!/usr/bin/env python3
"""Checks that one source compiles with clang as well: its own compile command from the build's
compile_commands.json (the same include folders, definitions and standard g++ gets), run by the
given clang with -fsyntax-only.

    sintaxe_clang.py CLANG COMPILE_COMMANDS FONTE
"""
import json
import os
import shlex
import subprocess
import sys


def main():
    clang, comandos, fonte = sys.argv[1:4]
    fonte = os.path.realpath(fonte)
    with open(comandos, encoding='utf-8') as f:
        entradas = json.load(f)
    entrada = next((e for e in entradas if os.path.realpath(os.path.join(e['directory'], e['file'])) == fonte), None)
    if entrada is None:
        print(f'{fonte} não está em {comandos}', file=sys.stderr)
        return 1
    argumentos = entrada['arguments'] if 'arguments' in entrada else shlex.split(entrada['command'])
    comando = [clang, '-fsyntax-only', '-Wno-unknown-warning-option']
    inicio = 2 if os.path.basename(argumentos[0]) == 'ccache' else 1
    pular = False
    for a in argumentos[inicio:]:  # the compiler (and a launcher) and what only makes an object file go
        if pular:
            pular = False
        elif a in ('-o', '-MF', '-MT', '-MQ'):
            pular = True
        elif a not in ('-c', '-MD', '-MMD'):
            comando.append(a)
    return subprocess.run(comando, cwd=entrada['directory']).returncode


if __name__ == '__main__':
    sys.exit(main())
