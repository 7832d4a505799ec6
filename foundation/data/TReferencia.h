#pragma once
// A reference of an entity to another one: the referenced code and the object, loaded
// lazily. Reading the object when it is absent and the code is set calls the referenced
// class's Pegar function with the code and keeps the result; setting an object frees the one
// held before, takes the new one and copies its code, or the no-reference code when none is
// given. The no-reference code is 0 (a set code is then positive) or, where 0 is a valid
// code, -1 (a set code is then zero or positive). The entity owns the referenced object.
//
//   TReferencia<TRota> FRota{&TRota::PegarRota};            // code 0 = no route
//   TReferencia<TCaixaTipo> FCaixaTipo{&TCaixaTipo::PegarCaixaTipo, -1};
#include <functional>
#include <memory>

template <typename T, typename TCodigo = int>
class TReferencia {
public:
    using TPegar = std::function<std::unique_ptr<T>(TCodigo)>;

    explicit TReferencia(TPegar pPegar, TCodigo pSemReferencia = 0)
        : FPegar(std::move(pPegar)), FSemReferencia(pSemReferencia), FCodigo(pSemReferencia) {}

    TCodigo Codigo() const { return FCodigo; }
    bool Definida() const { return FCodigo > FSemReferencia; }
    // Whether an object is held (nothing is loaded to tell).
    bool Carregada() const { return FObjeto != nullptr; }
    // A different code drops the object loaded for the old one.
    void SetCodigo(TCodigo pCodigo)
    {
        if (pCodigo != FCodigo)
            FObjeto.reset();
        FCodigo = pCodigo;
    }

    // The referenced object, loaded on first use; nullptr when the code is not set.
    // Raises what the Pegar function raises (a code with no row).
    T* Objeto()
    {
        if (!FObjeto && Definida())
            FObjeto = FPegar(FCodigo);
        return FObjeto.get();
    }
    // The object when it has been loaded or set, without loading it.
    T* Carregado() const { return FObjeto.get(); }
    void SetObjeto(std::unique_ptr<T> pObjeto)
    {
        FObjeto = std::move(pObjeto);
        FCodigo = FObjeto ? static_cast<TCodigo>(FObjeto->Codigo()) : FSemReferencia;
    }

private:
    TPegar FPegar;
    TCodigo FSemReferencia;
    TCodigo FCodigo;
    std::unique_ptr<T> FObjeto;
};
