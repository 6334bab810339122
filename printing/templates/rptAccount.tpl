# The invoice in the Russian layout (report 24). The seller on the left, the buyer on the
# right, the title over both; the worker who made the account out and the document
# barcode under them. Six columns: number, name, unit, quantity, price, sum; the total
# rows widen the quantity cell (47.25) over the price. The signature frame frSign
# (lRep(11) "Директор", lRep(12) "Гл.бухгалтер") is placed by the builder under the
# lines of words.
Page rptAccount Width=595.5 Height=823.5 Orientation=1 Caption="Лист 1" Tag="1"
Defaults FontName="Liberation Sans" FontSize=8
Frame Frame1 Left=30 Top=20 Width=540 Height=236
  Label lRep(7) Left=0 Top=0 Width=70 Height=20 Caption="Счет №" FontSize=13 FontBold=True
  Label lDat(7) Left=70 Top=0 Width=470 Height=20 Caption="" FontSize=13 FontBold=True
  Label lRep(0) Left=0 Top=42 Width=80 Height=12 Caption="Продавец" FontBold=True
  Label lDat(0) Left=80 Top=42 Width=185 Height=22 Caption="" FontBold=True
  Label lRep(1) Left=0 Top=66 Width=80 Height=12 Caption="ИНН"
  Label lDat(1) Left=80 Top=66 Width=185 Height=12 Caption=""
  Label lRep(2) Left=0 Top=80 Width=80 Height=12 Caption="Телефон"
  Label lDat(2) Left=80 Top=80 Width=185 Height=12 Caption=""
  Label lRep(3) Left=0 Top=94 Width=80 Height=12 Caption="Адрес"
  Label lDat(3) Left=80 Top=94 Width=185 Height=22 Caption=""
  Label lRep(4) Left=0 Top=118 Width=80 Height=12 Caption="Банк"
  Label lDat(4) Left=80 Top=118 Width=185 Height=22 Caption=""
  Label lRep(5) Left=0 Top=142 Width=80 Height=12 Caption="БИК"
  Label lDat(5) Left=80 Top=142 Width=185 Height=12 Caption=""
  Label lRep(6) Left=0 Top=156 Width=80 Height=12 Caption="Расчетный счет"
  Label lDat(6) Left=80 Top=156 Width=185 Height=12 Caption=""
  Label lRep(21) Left=0 Top=170 Width=80 Height=12 Caption="Корр. счет"
  Label lDat(13) Left=80 Top=170 Width=185 Height=12 Caption=""
  Label lRep(9) Left=280 Top=42 Width=80 Height=12 Caption="Покупатель" FontBold=True
  Label lDat(9) Left=360 Top=42 Width=180 Height=22 Caption="" FontBold=True
  Label lRep(23) Left=280 Top=66 Width=80 Height=12 Caption="ИНН"
  Label lDat(20) Left=360 Top=66 Width=180 Height=12 Caption=""
  Label lRep(8) Left=280 Top=80 Width=80 Height=12 Caption="КПП"
  Label lDat(8) Left=360 Top=80 Width=180 Height=12 Caption=""
  Label lRep(24) Left=280 Top=94 Width=80 Height=12 Caption="Л/с №"
  Label lDat(10) Left=360 Top=94 Width=180 Height=12 Caption=""
  Label lRep(15) Left=280 Top=108 Width=80 Height=12 Caption="Адрес"
  Label lDat(18) Left=360 Top=108 Width=180 Height=22 Caption=""
  Label lRep(16) Left=280 Top=132 Width=80 Height=12 Caption="Расчетный счет"
  Label lDat(15) Left=360 Top=132 Width=180 Height=12 Caption=""
  Label lRep(17) Left=280 Top=146 Width=80 Height=12 Caption="Корр. счет"
  Label lDat(14) Left=360 Top=146 Width=180 Height=12 Caption=""
  Label lRep(19) Left=280 Top=160 Width=80 Height=12 Caption="Банк"
  Label lDat(17) Left=360 Top=160 Width=180 Height=22 Caption=""
  Label lRep(10) Left=280 Top=184 Width=80 Height=12 Caption="БИК"
  Label lDat(16) Left=360 Top=184 Width=180 Height=12 Caption=""
  Label lRep(13) Left=0 Top=204 Width=80 Height=12 Caption="Оформил"
  Label lRep(14) Left=80 Top=204 Width=185 Height=12 Caption="Фамилия"
  Shape shBC(0) Left=280 Top=204 Width=1 Height=1 Visible=False
End
Frame fmHeader Left=30 Top=258 Width=540 Height=24
  Label lbReportF(20) Left=0 Top=0 Width=30 Height=24 Caption="№ п/п" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(22) Left=29.3 Top=0 Width=290 Height=24 Caption="Наименование" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(23) Left=318.6 Top=0 Width=45 Height=24 Caption="Ед.изм." BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(24) Left=362.9 Top=0 Width=47.25 Height=24 Caption="Кол-во" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(0) Left=409.45 Top=0 Width=70 Height=24 Caption="Цена" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(1) Left=478.75 Top=0 Width=61.25 Height=24 Caption="Сумма" BorderStyle=1 Alignment=2 FontBold=True
End
Label lbData1(0) Left=30 Top=281.3 Width=30 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData2(0) Left=59.3 Top=281.3 Width=290 Height=15 Caption=" " BorderStyle=1
Label lbData3(0) Left=348.6 Top=281.3 Width=45 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData4(0) Left=392.9 Top=281.3 Width=47.25 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData5(0) Left=439.45 Top=281.3 Width=70 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData6(0) Left=508.75 Top=281.3 Width=61.25 Height=15 Caption=" " BorderStyle=1 Alignment=1
Frame frSign Left=30 Top=600 Width=540 Height=48 Visible=False
  Label lRep(11) Left=0 Top=14 Width=70 Height=12 Caption="Директор" FontBold=True
  Line lnSign(0) X1=70 Y1=26 X2=160 Y2=26
  Label lRep(26) Left=90 Top=28 Width=70 Height=10 Caption="(подпись)" FontSize=6
  Label lDat(11) Left=165 Top=14 Width=110 Height=12 Caption=""
  Label lRep(12) Left=280 Top=14 Width=70 Height=12 Caption="Гл.бухгалтер" FontBold=True
  Line lnSign(1) X1=350 Y1=26 X2=430 Y2=26
  Label lRep(28) Left=365 Top=28 Width=70 Height=10 Caption="(подпись)" FontSize=6
  Label lDat(12) Left=435 Top=14 Width=105 Height=12 Caption=""
End
Frame fmFooter Left=30 Top=790 Width=540 Height=20
  Label lbFooterF(0) Left=0 Top=2 Width=250 Height=14 Caption=""
  Label lbFooterF(1) Left=290 Top=2 Width=250 Height=14 Caption="" Alignment=1
End
