/*
 * Turns an errno value into the short French phrase that the start-up's failure messages place
 * after "Cause :", giving codes that the user would meet the same way one phrase between them.
 */
#include "app/store/system_error_text.h"

#include <cerrno>

namespace store {

// Errors the user would act on alike share a phrase: EACCES and EPERM both read as access refused,
// ENOSPC and EDQUOT as lack of disk space, and ESTALE, ENOTCONN, EHOSTDOWN and ETIMEDOUT as a
// network medium that no longer answers.
std::string SystemErrorText(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return "accès refusé";
    case EROFS:
      return "support en lecture seule";
    case ENOSPC:
    case EDQUOT:
      return "espace disque insuffisant";
    case EFBIG:
      return "fichier trop volumineux";
    case ENOENT:
      return "dossier introuvable";
    case ENOTDIR:
      return "le chemin ne désigne pas un dossier";
    case ENODEV:
      return "le chemin ne désigne pas un fichier ordinaire";
    case EISDIR:
      return "le chemin désigne un dossier et non un fichier";
    case ENOTEMPTY:
      return "le chemin désigne un dossier non vide et non un fichier";
    case EIO:
      return "erreur d'entrée-sortie";
    // The start-up refuses a lock file that is a symbolic link with ELOOP, so the phrase covers
    // both that refusal and a loop of links.
    case ELOOP:
      return "le chemin est un lien symbolique qui n'est pas permis ici, ou une boucle de liens";
    case EBUSY:
    case ETXTBSY:
      return "fichier ou dossier occupé par le système ou un autre programme";
    case EMFILE:
    case ENFILE:
      return "trop de fichiers ouverts";
    case ENOMEM:
      return "mémoire insuffisante";
    case ENAMETOOLONG:
      return "nom de fichier trop long";
    case EEXIST:
      return "un fichier de ce nom existe déjà";
    case EXDEV:
      return "déplacement impossible d'un disque à un autre";
    case EAGAIN:
      return "ressource momentanément indisponible, réessayez plus tard";
    case EINVAL:
      return "opération non valide pour ce fichier";
    case ESTALE:
    case ENOTCONN:
    case EHOSTDOWN:
    case ETIMEDOUT:
      return "le support réseau ne répond plus";
    case ENXIO:
      return "le périphérique n'est pas disponible";
    case ENOLCK:
      return "le système de fichiers n'accorde pas de verrou";
    case EOPNOTSUPP:
      return "opération non prise en charge par ce système de fichiers";
    // Any errno not listed above, 0 included, is named by its number, so the message still carries
    // a cause.
    default:
      return "le système a signalé l'erreur n° " + std::to_string(error);
  }
}

}  // namespace store
