#pragma once
// The pictures of the shell, drawn in code so they stay crisp at any size: the toolbar
// commands, the busy picture of the wait window and the product logo.
#include <QIcon>
#include <QPixmap>
#include <QString>

class TIcones {
public:
    enum TIcone { Novo, Salvar, SalvarAutorizado, Cancelar, Excluir, Pesquisar, Imprimir, Exportar,
                  Login, Contato, Sair, Janelas, Aguarde, Acessar };

    // In colour.
    static QPixmap Desenho(TIcone icone, int lado);
    // Toolbar icon: grey at rest, in colour under the mouse (active), faded when disabled.
    static QIcon Botao(TIcone icone, int lado = 32);
    // Product logo, drawn on a transparent background at the given size (its proportion
    // is 553 x 200); `claro`: white lettering, for dark backgrounds.
    static QPixmap Logo(const QSize& tamanho, bool claro = true);
    // The product's mark alone (the three boxes), square.
    static QPixmap Marca(int lado);
    static QPixmap EmCinza(const QPixmap& p, qreal opacidade = 1.0);
};
