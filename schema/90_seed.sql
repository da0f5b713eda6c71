-- Rows the program expects to find in a fresh database. Safe to run again.

-- User categories, codes and names exactly as the user window lists them.
INSERT IGNORE INTO kategori_user (id_kategori, nm_kategori) VALUES
  ('10', 'Admin'),
  ('20', 'Kepala Kantor'),
  ('30', 'Pegawai'),
  ('40', 'Keuangan'),
  ('50', 'KMJ'),
  ('60', 'PJ'),
  ('70', 'PHMJ'),
  ('80', 'Majelis'),
  ('90', 'BPPJ');

-- PELKAT groups in display order.
INSERT IGNORE INTO urutan_pelkat (id, pelkat) VALUES
  (1, 'PA'),
  (2, 'PT'),
  (3, 'GP'),
  (4, 'PKP'),
  (5, 'PKB'),
  (6, 'PKLU');

-- First administrator, only where nobody can log in yet: a database brought over with its
-- own users never gets an account with a known password. The plain password is replaced
-- by a hash at the first login.
INSERT INTO `user` (nama, username, pswd, id_kategori, active)
  SELECT 'ADMINISTRATOR', 'admin', 'admin', '10', 'T' FROM DUAL
  WHERE NOT EXISTS (SELECT 1 FROM `user`);

-- Every menu key for the administrators.
INSERT IGNORE INTO hak_akses (id_kategori, menu) VALUES
  ('10', 'Master'),
  ('10', 'Warga Jemaat'),
  ('10', 'Majelis'),
  ('10', 'Attestasi Pindah'),
  ('10', 'Peminjaman Barang'),
  ('10', 'Pembayaran MPAG'),
  ('10', 'Ibadah'),
  ('10', 'Pendaftaran'),
  ('10', 'E-Vote'),
  ('10', 'Report'),
  ('10', 'Tools');
